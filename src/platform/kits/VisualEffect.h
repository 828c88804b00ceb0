#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/kits/LightPulse.h"
#include "platform/render/ParticleSystem.h"

namespace platform {

// One burst of particles of a one-shot effect: all thrown at once, none after.
struct EffectBurst {
  int count = 30;
  float speed = 4.0f;
  float size = 0.25f;
  float lifetime = 0.6f;
  float gravity = 0.0f;  // 1: the particles fall with the world's gravity
  Vector4 startColor{1.0f};
  Vector4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
  ParticleShape shape = ParticleShape::kSphere;
  float radius = 0.2f;
};

// A one-shot effect (a hit, a death): every time its object becomes active it throws its
// bursts again from the start and flashes, lasts `duration`, then ends: a pool's copy goes back
// to its pool, anything else deactivates itself (or is destroyed, if asked). Deactivating and
// reactivating restarts it, which is how an enemy replays its die effect. An effect that waits
// for its cue (a die effect on an enemy) is built inactive, or it plays as its object appears.
class VisualEffect : public Component {
 public:
  float duration = 1.0f;
  bool playOnEnable = true;
  bool destroyWhenDone = false;  // for an effect that is not pooled and is not used again
  float flashPeak = 0.0f;        // 0: no flash
  float flashLength = 0.15f;
  LightPulse flash;  // give it a light to brighten

  // Raised once each time the effect ends, before its object is handed back.
  Event<> onFinished;

  // Adds a particle system for this burst on the effect's object and returns it; the burst is
  // thrown each time the effect plays.
  ParticleSystem* AddBurst(const EffectBurst& burst);

  // Starts again from the beginning, whatever it was doing.
  void Play();
  // Ends now: clears the particles, then hands back or deactivates as at the end of its time.
  void Finish();

  bool isPlaying() const { return playing_; }
  float elapsed() const { return elapsed_; }
  float flashIntensity() const { return flash.intensity(); }
  // Living particles over all its bursts.
  int particleCount() const;

  // Ends the life of an effect object: back to its pool when a pool made it, else destroyed or
  // deactivated. Used by every kit whose effects end by themselves.
  static void Retire(GameObject* object, bool destroy);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Collect();

  std::vector<Handle<ParticleSystem>> systems_;
  bool playing_ = false;
  bool started_ = false;
  float elapsed_ = 0.0f;
};

}  // namespace platform
