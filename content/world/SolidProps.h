#pragma once

#include <functional>
#include <vector>

#include "content/models/Props.h"
#include "content/world/WorldLayout.h"
#include "platform/math/Math.h"

// The solid props of the world (trees, rocks, crystals and bushes) on a grid, for the questions a
// placement asks: is this spot clear, what stands about it.
class SolidProps {
 public:
  // How wide a rock stands for each unit of its scale, unless a placement asks for more room.
  static constexpr float kRockRadius = 1.15f;

  explicit SolidProps(const WorldLayout& layout, float rockRadius = kRockRadius);

  // Nothing solid within `reach` of the spot (beyond each prop's own radius).
  bool Clear(const platform::Vector2& at, float reach) const;
  // No prop stands with its middle within `distance` of the spot.
  bool NoneWithin(const platform::Vector2& at, float distance) const;
  int TreesWithin(const platform::Vector2& at, float distance) const;
  int RocksWithin(const platform::Vector2& at, float distance) const;

 private:
  struct Item {
    platform::Vector2 at;
    float radius;
    Props::Kind kind;
  };
  static constexpr float kCell = 10.0f;

  int CellOf(float v) const;
  size_t Index(const platform::Vector2& at) const;
  void Visit(const platform::Vector2& at, float distance,
             const std::function<void(const Item&)>& f) const;
  int CountWithin(const platform::Vector2& at, float distance,
                  const std::function<bool(Props::Kind)>& counts) const;

  platform::Vector2 origin_{0.0f};
  int cells_ = 0;
  float largest_ = 0.0f;  // the widest prop's radius
  std::vector<std::vector<Item>> grid_;
};
