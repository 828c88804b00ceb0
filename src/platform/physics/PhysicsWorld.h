#pragma once

#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/math/Math.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;
class Rigidbody;

// The physics of one world, over Bullet. Created on first use by a collider, a body or a query
// (World::Module<PhysicsWorld>()), destroyed with the world.
//
// Each physics step: moved transforms and changed components are brought into the simulation,
// the simulation runs one step of exactly the step length, dynamic bodies write their poses to
// their transforms, and contact notices are raised from the touching pairs (enter, stay every
// step, exit), to every component of the object that carries each collider.
//
// Costs follow what moves: each object's transform tells its record when it (or an ancestor)
// moves, and only told or changed records are brought up to date. A dynamic body that stays
// nearly still for two seconds falls asleep: it writes nothing back and costs next to nothing
// until a force, a velocity, a move, a change of its settings or gravity, or a solid collider
// appearing, moving or going near it wakes it. Its contacts stay, with their notices.
//
// Which pairs meet: never two colliders of the same body (a body and the colliders of its
// descendants count as one), never layers the collision matrix ignores. Solid pairs need a
// dynamic body on one side. A trigger meets everything except colliders that have never moved
// and have no body, when it has never moved and has no body itself.
//
// Queries first bring the simulation up to date with moved transforms, then ask Bullet's
// broadphase. They report triggers unless queriesHitTriggers is off. A ray that starts inside a
// box, sphere or capsule does not hit that shape. A layer changed on an object counts at once
// for queries and for the contacts it has; a pair the old layer kept apart forms when either
// side next moves.
//
// Same binary, same inputs, fresh world: identical runs.
class PhysicsWorld : public WorldModule {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void PhysicsStep(float step) override;
  // The collision matrix, gravity and whether queries see triggers belong to the scene: the
  // next scene starts from the defaults.
  void OnSceneUnloaded() override;

  Vector3 gravity() const;
  void SetGravity(const Vector3& gravity);
  bool queriesHitTriggers() const;
  void SetQueriesHitTriggers(bool hit);
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
               int layerMask);
  // Every collider on the ray, once each, nearest first.
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                     float maxDistance, int layerMask);
  // Colliders whose exact shape touches the sphere, in creation order.
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask);
  // The same into the caller's buffer (cleared first, its storage reused); returns the count.
  int OverlapSphere(const Vector3& center, float radius, int layerMask,
                    std::vector<Collider*>& results);
  // Brings the simulation up to date with moved transforms and changed components.
  void SyncTransforms();

  // Entries of the collider and body components.
  void RegisterCollider(Collider* collider);
  void ColliderEnabled(Collider* collider);
  void ColliderDisabled(Collider* collider);
  void ColliderChanged(Collider* collider);
  void UnregisterCollider(Collider* collider);
  void RegisterBody(Rigidbody* body);
  void BodyEnabled(Rigidbody* body);
  void BodyDisabled(Rigidbody* body);
  // A setting of the body changed (mass, drag, gravity, constraints, kinematic flag).
  void BodySettingsChanged(Rigidbody* body);
  void UnregisterBody(Rigidbody* body);
  // Builds what is pending for the body's object, so its simulated body is current.
  void PrepareBody(const Rigidbody* body);
  bool BodyInSimulation(const Rigidbody* body) const;
  void QueueMove(Rigidbody* body, const Vector3* position, const Quaternion* rotation);

  // How many colliders and bodies are in the simulation now (for tests and the overlay).
  int collidersInSimulation() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
