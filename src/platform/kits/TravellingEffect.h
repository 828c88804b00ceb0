#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Math.h"

namespace platform {

class ParticleSystem;

// A thrown effect: flies from its thrower toward a target (following a transform, straight along
// a direction, or along where a leader faces now, as a discharge shot ahead of the creature) at
// `speed`, turned the way it goes, leaving a trail of particles. It hits once, when it comes
// within hitRadius of its target or when its collider touches another (not its thrower's), and
// it ends when it hits or when its lifetime is up, so thrown effects never pile up. Ending hands
// a pool's copy back to its pool and deactivates anything else (or destroys it, if asked).
class TravellingEffect : public Component {
 public:
  float speed = 10.0f;
  float lifetime = 4.0f;
  float hitRadius = 0.6f;
  bool destroyWhenDone = false;
  bool faceTravel = true;  // turn its object to look the way it flies
  // What a touch counts for: other trigger volumes (a creature's reach, a group's alarm
  // sphere) are flown through unless hitsTriggers is set; with a hitTag only objects of that
  // tag are hit and the rest are flown through.
  bool hitsTriggers = false;
  std::string hitTag;

  // The object hit: the target, or the owner of the collider touched.
  Event<GameObject*> onHit;
  // Raised once when the flight ends, whether it hit or not, before the object is handed back.
  Event<> onEnded;

  // Throws it from the thrower's position (pass the position to start elsewhere) after a
  // moving target, or straight along a direction.
  void Launch(GameObject* thrower, Transform* target);
  void Launch(GameObject* thrower, const Vector3& direction);
  void LaunchFrom(const Vector3& start, GameObject* thrower, Transform* target);
  void LaunchFrom(const Vector3& start, GameObject* thrower, const Vector3& direction);
  // Flies along the leader's forward direction as it is each frame, from start.
  void LaunchAlong(const Vector3& start, GameObject* thrower, Transform* leader);
  // Ends the flight now, as if its time were up.
  void End();

  bool isFlying() const { return flying_; }
  bool hasHit() const { return hit_; }
  float elapsed() const { return elapsed_; }
  GameObject* thrower() const { return thrower_.Get(); }
  Transform* target() const { return target_.Get(); }

  void Awake() override;
  void OnDisable() override;
  void OnTakenFromPool() override;
  void Update() override;
  void OnTriggerEnter(Collider* other) override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  void Begin(const Vector3& start, GameObject* thrower);
  void Touch(GameObject* other, bool trigger);
  void Hit(GameObject* other);

  ParticleSystem* trail_ = nullptr;
  Handle<GameObject> thrower_;
  Handle<Transform> target_;
  Handle<Transform> leader_;
  Vector3 direction_{0.0f, 0.0f, 1.0f};
  bool following_ = false;
  bool flying_ = false;
  bool hit_ = false;
  float elapsed_ = 0.0f;
};

}  // namespace platform
