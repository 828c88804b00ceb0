/*
 * Sorts the solid props that PropPlacer puts down into square grid cells, so that a question about
 * one spot looks at nearby cells and not at the whole world. The constructor fills the grid and
 * the queries only read it. They go through Visit, which hands over whole cells, so each does its
 * own distance test on what it gets. Positions are flat: the y of a Vector2 holds the world's z.
 */
#include "content/world/SolidProps.h"

#include <algorithm>
#include <cmath>

#include "content/world/PropPlacer.h"

using platform::Vector2;

namespace {

Vector2 Flat(const platform::Vector3& p) { return {p.x, p.z}; }

bool IsTree(Props::Kind kind) {
  return kind == Props::Kind::kPine || kind == Props::Kind::kBroadleaf ||
         kind == Props::Kind::kBirch;
}

}  // namespace

SolidProps::SolidProps(const WorldLayout& layout, float rockRadius) {
  const Terrain& t = *layout.terrain;
  origin_ = Flat(t.origin());
  // One cell more than the size needs, so a prop on the far edge still has its own: 800 / 10 + 1 =
  // 81.
  cells_ = static_cast<int>(std::ceil(t.size() / kCell)) + 1;
  grid_.resize(static_cast<size_t>(cells_) * cells_);
  for (const PropPlacer::Placement& p : PropPlacer::Place(layout)) {
    float radius = 0.0f;
    switch (p.kind) {
      case Props::Kind::kPine:
      case Props::Kind::kBroadleaf:
      case Props::Kind::kBirch:
        radius = 0.5f * p.scale;  // the trunk; the crown stands well above anyone
        break;
      case Props::Kind::kRock:
        radius = rockRadius * p.scale;
        break;
      case Props::Kind::kCrystal:
      case Props::Kind::kBush:
        // A bush is not solid, but someone half hidden in one looks stuck in it.
        radius = 0.8f * p.scale;
        break;
      default:
        // Goes on with the next placement, so kinds not named above never enter the grid.
        continue;
    }
    const Item item{Flat(p.position), radius, p.kind};
    grid_[Index(item.at)].push_back(item);
    largest_ = std::max(largest_, radius);
  }
}

int SolidProps::CellOf(float v) const {
  // Storing and searching share this clamp, so a prop outside the grid is still found in an edge
  // cell.
  return std::clamp(static_cast<int>(v / kCell), 0, cells_ - 1);
}

size_t SolidProps::Index(const Vector2& at) const {
  return static_cast<size_t>(CellOf(at.y - origin_.y)) * cells_ + CellOf(at.x - origin_.x);
}

void SolidProps::Visit(const Vector2& at, float distance,
                       const std::function<void(const Item&)>& f) const {
  const int x0 = CellOf(at.x - distance - origin_.x), x1 = CellOf(at.x + distance - origin_.x);
  const int z0 = CellOf(at.y - distance - origin_.y), z1 = CellOf(at.y + distance - origin_.y);
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x)
      for (const Item& i : grid_[static_cast<size_t>(z) * cells_ + x]) f(i);
}

bool SolidProps::Clear(const Vector2& at, float reach) const {
  bool clear = true;
  // Widened by the largest radius: with reach 2, a prop of radius 3 standing 4.5 away still
  // blocks, as 4.5 < 5.
  Visit(at, reach + largest_, [&](const Item& i) {
    if (glm::length(i.at - at) < i.radius + reach) clear = false;
  });
  return clear;
}

int SolidProps::CountWithin(const Vector2& at, float distance,
                            const std::function<bool(Props::Kind)>& counts) const {
  int n = 0;
  Visit(at, distance, [&](const Item& i) {
    if (counts(i.kind) && glm::length(i.at - at) < distance) ++n;
  });
  return n;
}

bool SolidProps::NoneWithin(const Vector2& at, float distance) const {
  return CountWithin(at, distance, [](Props::Kind) { return true; }) == 0;
}

int SolidProps::TreesWithin(const Vector2& at, float distance) const {
  return CountWithin(at, distance, IsTree);
}

int SolidProps::RocksWithin(const Vector2& at, float distance) const {
  return CountWithin(at, distance, [](Props::Kind k) { return k == Props::Kind::kRock; });
}
