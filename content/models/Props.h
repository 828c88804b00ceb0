#pragma once

#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/math/Math.h"
#include "platform/render/Mesh.h"

// The world's props: trees, rocks, bushes, grass, flowers, crystals and mushrooms. Each variant
// is one shared low-poly mesh with its colours in it, built on first use, so a prop is one part
// and every copy of a variant draws in one batch. Sizes are at scale 1, standing on y = 0.
class Props {
 public:
  enum class Kind {
    kPine,       // about 8.5 high
    kBroadleaf,  // about 7.5 high, a wide crown
    kBirch,      // about 7 high, slender and pale
    kRock,       // about 2 across, sits a quarter sunk into the ground
    kBush,       // about 1.6 across
    kGrass,      // a tuft about 0.7 high
    kFlower,     // about 0.5 high; the variant is the colour
    kCrystal,    // a glowing cluster about 1.3 high
    kMushroom,   // about 0.5 high, red with white spots
  };

  static int VariantCount(Kind kind);
  static const char* Name(Kind kind);
  // The variant wraps around, so any index gives a mesh.
  static std::shared_ptr<const platform::Mesh> MeshOf(Kind kind, int variant);
  // Solid props block the creature; grass, flowers and mushrooms let it through.
  static bool IsSolid(Kind kind);

  // Creates the prop under `parent`: the mesh's renderer and, for solid kinds, a static collider
  // fitted to the mesh (tree trunks get a capsule, rocks their own triangles). Layer "Props".
  static platform::GameObject* Create(Kind kind, int variant, platform::GameObject* parent,
                                      const platform::Vector3& position, float yawDegrees,
                                      float scale,
                                      const platform::Vector4& tint = platform::Vector4(1.0f));
  // A rock shaped freely (cave walls, pillars): any rotation and a scale per axis, with a
  // collider on its own triangles.
  static platform::GameObject* CreateRock(int variant, platform::GameObject* parent,
                                          const std::string& name,
                                          const platform::Vector3& position,
                                          const platform::Quaternion& rotation,
                                          const platform::Vector3& scale,
                                          const platform::Vector4& tint = platform::Vector4(1.0f));

  // A flat rock slab (2 across, 1 thick at scale 1, centred on its object), for the roofed rock.
  static std::shared_ptr<const platform::Mesh> SlabMesh();
  // A rough stone column 1 high on y = 0 to 1, radius 1 at the foot, for the slab's pillars.
  static std::shared_ptr<const platform::Mesh> PillarMesh();
  // The cave: a rough half-shell of rock, radius 1 at scale 1, open toward +Z low down (within
  // 40 degrees of +Z and up to 0.6 of its height), mossy on top.
  static std::shared_ptr<const platform::Mesh> CaveShellMesh();
  // A static collider on the mesh's own triangles.
  static void AddMeshCollider(platform::GameObject* object, const platform::Mesh& mesh);
};
