#pragma once

#include <limits>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/math/Math.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;

// Class-wide physics of the current world: settings, the collision matrix and queries, as game
// code calls them. Queries first bring the simulation up to date with moved transforms.
class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // (0, -9.81, 0) in a fresh world.
  static Vector3 gravity();
  static void SetGravity(const Vector3& gravity);

  // Whether ray casts and sphere overlaps report trigger colliders; on in a fresh world.
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  // The collision matrix: colliders on two ignored layers never touch. Per world.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  // The nearest collider along the ray within maxDistance on the mask's layers. A ray that
  // starts inside a box, sphere or capsule does not hit that shape.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit,
                      float maxDistance = kInfinity, int layerMask = Layers::kDefaultRaycastLayers);
  static bool Raycast(const Vector3& origin, const Vector3& direction,
                      float maxDistance = kInfinity, int layerMask = Layers::kDefaultRaycastLayers);
  // Every collider along the ray, once each, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = kInfinity,
                                            int layerMask = Layers::kDefaultRaycastLayers);
  // The colliders whose exact shape touches the sphere, in the order they were created.
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                              int layerMask = Layers::kAllLayers);
  // The same into the caller's buffer (cleared first, its storage reused), so a query made every
  // frame allocates nothing; returns how many were found.
  static int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                           int layerMask = Layers::kAllLayers);

  static void SyncTransforms();
};

}  // namespace platform
