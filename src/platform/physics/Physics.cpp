/*
 * Static entry points that hold no state: each call looks up the current world's PhysicsWorld and
 * forwards to it. Settings therefore belong to that world, and changing the current world
 * redirects the very next call.
 */
#include "platform/physics/Physics.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

namespace {
PhysicsWorld& Current() { return World::Current().Module<PhysicsWorld>(); }
}  // namespace

Vector3 Physics::gravity() { return Current().gravity(); }
// A vector that is not finite is logged and ignored; an accepted one also wakes sleeping bodies in
// the simulation.
void Physics::SetGravity(const Vector3& gravity) { Current().SetGravity(gravity); }
bool Physics::queriesHitTriggers() { return Current().queriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool hit) { Current().SetQueriesHitTriggers(hit); }

// Symmetric: ignoring 3 and 8 sets bit 8 in row 3 and bit 3 in row 8. A layer outside the matrix
// is logged and changes nothing.
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  Current().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  return Current().GetIgnoreLayerCollision(layerA, layerB);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit,
                      float maxDistance, int layerMask) {
  return Current().Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int layerMask) {
  return Current().Raycast(origin, direction, nullptr, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask) {
  return Current().RaycastAll(origin, direction, maxDistance, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask) {
  return Current().OverlapSphere(center, radius, layerMask);
}

int Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                           int layerMask) {
  return Current().OverlapSphere(center, radius, layerMask, results);
}

// Applies moved transforms without running a step; queued MovePosition and MoveRotation calls
// still wait for the next step.
void Physics::SyncTransforms() { Current().SyncTransforms(); }

}  // namespace platform
