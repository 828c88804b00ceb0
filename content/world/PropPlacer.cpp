/*
 * Builds one list of props in two passes: a jittered grid over the play area, then flowers, grass
 * and bushes thrown around the creature's start. Both passes draw from one random stream seeded by
 * the terrain, so a layout gives the same list each time, and adding, removing or reordering a
 * draw changes what follows it. Without a terrain the list is empty.
 */
#include "content/world/PropPlacer.h"

#include <algorithm>
#include <cmath>

#include "content/world/WorldNoise.h"
#include "content/world/WorldRandom.h"

using platform::Vector2;
using platform::Vector3;
using platform::Vector4;
using Kind = Props::Kind;
namespace math = platform::math;

namespace {

// Ignores height, so standing far above a place does not count as being clear of it.
float Flat(const Vector3& a, const Vector3& b) {
  return glm::length(Vector2(a.x - b.x, a.z - b.z));
}

// With a spread of 0.1, red and blue share a factor from 0.9 to 1.1, and green is shifted by up to
// 5% more. Takes two draws.
Vector4 Tint(WorldRandom& rng, float spread) {
  float k = 1.0f + rng.Range(-spread, spread);
  float g = 1.0f + rng.Range(-spread, spread) * 0.5f;
  return Vector4(k, k * g, k, 1.0f);
}

}  // namespace

std::vector<PropPlacer::Placement> PropPlacer::Place(const WorldLayout& layout) {
  std::vector<Placement> out;
  if (!layout.terrain) return out;
  const Terrain& t = *layout.terrain;
  WorldRandom rng(static_cast<uint64_t>(t.seed()) * 2654435761ULL + 17ULL);
  // Forest noise has its own seed, and sampling it takes nothing from `rng`.
  const WorldNoise forests(t.seed() ^ 0x5eedf00dU);

  const float cell = 11.0f;
  const float lo = layout.playAreaMin.x + 6.0f, hi = layout.playAreaMax.x - 6.0f;
  const int cells = static_cast<int>((hi - lo) / cell);
  for (int cz = 0; cz < cells; ++cz) {
    for (int cx = 0; cx < cells; ++cx) {
      // Every cell draws the same number of values, so a change to one rule moves no prop
      // elsewhere.
      float x = lo + (cx + rng.Value()) * cell, z = lo + (cz + rng.Value()) * cell;
      const float pick = rng.Value(), grassPick = rng.Value(), kindPick = rng.Value();
      const float yaw = rng.Range(0.0f, 360.0f), size = rng.Value();
      const int variant = rng.Range(0, 12);
      const float gx = x + rng.Range(-3.0f, 3.0f), gz = z + rng.Range(-3.0f, 3.0f);
      const Vector4 tint = Tint(rng, 0.1f);

      const Vector3 p = t.GroundPoint(x, z);
      // The normal's up component: 1 on level ground, less as it steepens, so the tests below set
      // minimums.
      const float slope = t.NormalAt(x, z).y;
      const float water = t.WaterDistance(x, z);
      const float fromStart = Flat(p, layout.creatureStart);
      const bool clearOfSites = Flat(p, layout.caveCentre) > kCaveClearance &&
                                Flat(p, layout.roofRockPosition) > kRoofRockClearance;
      const float forest = forests.Fractal(x / 150.0f, z / 150.0f, 3);
      const float height = p.y - t.waterLevel();

      bool placed = false;
      if (clearOfSites && fromStart > kMeadowClearance && water > kWaterClearance) {
        // Forest 0.05 gives 0.03, 0.55 gives 0.28, and below about -0.01 gives none. The grove's
        // bonus comes after the clamp and fades from 0.18 at 40 from the start to 0 at 95.
        float treeChance = math::Clamp(0.03f + 0.5f * (forest - 0.05f), 0.0f, 0.5f);
        if (height > 30.0f) treeChance *= 0.5f;
        // A grove around the meadow, so the opening view has trees near at hand.
        if (fromStart < 95.0f)
          treeChance += 0.18f * (1.0f - (fromStart - kMeadowClearance) / 55.0f);
        float rockChance = 0.01f + 0.12f * (1.0f - slope) + (height > 30.0f ? 0.02f : 0.0f);
        float bushChance = 0.015f + 0.08f * std::max(forest, 0.0f);
        // One `pick` is held against stacked chances: tree, then rock, then bush. A pick that wins
        // a tree on ground unfit for one falls through to the rock test: 0.05 against a tree
        // chance of 0.1 at slope 0.7 gives a rock.
        if (slope > 0.84f && height < 58.0f && water > 4.0f && pick < treeChance) {
          Kind kind = Kind::kBroadleaf;
          if (height > 24.0f || kindPick < 0.3f)
            kind = Kind::kPine;
          else if ((water < 60.0f || forest < 0.2f) && kindPick < 0.55f)
            kind = Kind::kBirch;
          out.push_back({kind, variant, p, yaw, 0.8f + 0.55f * size, tint});
          placed = true;
        } else if (slope > 0.55f && pick < treeChance + rockChance) {
          // Squaring favours small rocks: a middling size of 0.5 gives 0.9, within 0.5 to 2.1 on
          // low ground.
          float scale = 0.5f + 1.6f * size * size + (height > 30.0f ? 0.8f : 0.0f);
          out.push_back({Kind::kRock, variant, p, yaw, scale, Tint(rng, 0.06f)});
          placed = true;
        } else if (slope > 0.8f && height < 40.0f && pick < treeChance + rockChance + bushChance) {
          out.push_back({Kind::kBush, variant, p, yaw, 0.8f + 0.6f * size, tint});
          placed = true;
        }
      }
      // Grass grows between everything else, the meadow included.
      if (!placed && grassPick < 0.06f && slope > 0.85f && height < 32.0f) {
        // The tuft stands up to 3 off `p` on each axis, so water and clearances are measured again
        // here, while slope and height were judged at `p`.
        Vector3 g = t.GroundPoint(gx, gz);
        if (t.WaterDistance(gx, gz) > 1.5f && Flat(g, layout.creatureStart) > kStartClearance &&
            Flat(g, layout.caveCentre) > 12.0f)
          out.push_back({Kind::kGrass, variant, g, yaw, 0.8f + 0.6f * size, tint});
      }
    }
  }

  // The meadow: patches of flowers, one colour each, and grass around the start.
  const Vector2 meadow(layout.creatureStart.x, layout.creatureStart.z);
  const float meadowReach = t.meadowRadius() + 8.0f;
  // The square root pushes points outward, so they don't crowd near the inner radius: a draw of
  // 0.25 already lands halfway out.
  auto meadowPoint = [&](float inner) {
    float angle = rng.Range(0.0f, 2.0f * math::kPi);
    float r = inner + std::sqrt(rng.Value()) * (meadowReach - inner);
    return meadow + r * Vector2(std::cos(angle), std::sin(angle));
  };
  // `at.y` holds the world's z. Callers test each scattered point, because its offset can carry it
  // inward: a flower patch centred 9 out can reach to about 4.8.
  auto clearOfStart = [&](const Vector2& at) {
    return glm::length(at - meadow) > kStartClearance && t.WaterDistance(at.x, at.y) > 2.0f;
  };
  for (int patch = 0; patch < 20; ++patch) {
    const Vector2 centre = meadowPoint(kStartClearance + 3.0f);
    for (int i = 0; i < 12; ++i) {
      Vector2 at = centre + Vector2(rng.Range(-3.0f, 3.0f), rng.Range(-3.0f, 3.0f));
      // Drawn before the test, so a skipped flower uses as many values as a planted one.
      const float yaw = rng.Range(0.0f, 360.0f), size = rng.Value();
      if (!clearOfStart(at)) continue;
      out.push_back({Kind::kFlower, patch % 4, t.GroundPoint(at.x, at.y), yaw, 0.9f + 0.6f * size,
                     Vector4(1.0f)});
    }
  }
  // Clumps of tall grass, a few tufts each.
  for (int clump = 0; clump < 45; ++clump) {
    const Vector2 centre = meadowPoint(kStartClearance);
    // Two to five tufts, cycling with the clump's number.
    const int tufts = 2 + clump % 4;
    for (int i = 0; i < tufts; ++i) {
      Vector2 at = centre + Vector2(rng.Range(-1.2f, 1.2f), rng.Range(-1.2f, 1.2f));
      const float yaw = rng.Range(0.0f, 360.0f), size = rng.Value();
      const int variant = rng.Range(0, 12);
      if (!clearOfStart(at)) continue;
      out.push_back({Kind::kGrass, variant, t.GroundPoint(at.x, at.y), yaw, 1.1f + 1.0f * size,
                     Tint(rng, 0.08f)});
    }
  }
  // Low bushes at the meadow's rim; they do not block the way.
  for (int i = 0; i < 16; ++i) {
    const Vector2 at = meadowPoint(24.0f);
    const float yaw = rng.Range(0.0f, 360.0f), size = rng.Value();
    const int variant = rng.Range(0, 12);
    if (!clearOfStart(at)) continue;
    out.push_back({Kind::kBush, variant, t.GroundPoint(at.x, at.y), yaw, 0.7f + 0.5f * size,
                   Tint(rng, 0.1f)});
  }
  return out;
}
