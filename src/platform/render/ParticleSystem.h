#pragma once

#include <vector>

#include "platform/render/Renderer.h"

namespace platform {

enum class ParticleShape { kCone, kSphere };

struct Particle {
  Vector3 position{0.0f};
  Vector3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 0.1f;
  Vector4 color{1.0f};
};

// Emits and moves simple particles (rain, fire, sparks) in world space, in game time: paused
// time freezes them. Directions and positions come from platform::Random, so a seeded run
// repeats exactly.
class ParticleSystem : public Renderer {
 public:
  ParticleSystem() { castShadows = false; }

  float duration = 5.0f;  // one cycle; bursts fire at the start of each
  bool looping = true;
  bool playOnAwake = true;     // starts playing before its first frame, unless told otherwise
  float emissionRate = 10.0f;  // particles per second while emitting
  int burstCount = 0;          // particles at once when a cycle starts
  int maxParticles = 1000;
  float startLifetime = 2.0f;
  float startSpeed = 5.0f;
  float startSize = 0.3f;
  Vector4 startColor{1.0f};
  Vector4 endColor{1.0f};        // reached at the end of a particle's life
  float gravityModifier = 0.0f;  // 1: falls with the world's gravity
  ParticleShape shape = ParticleShape::kCone;
  float shapeAngle = 25.0f;  // cone: spread around the object's +Z, degrees
  float shapeRadius = 0.5f;  // cone base or sphere radius

  void Play();
  // Ends emission; living particles finish their lives unless clear is set.
  void Stop(bool clear = false);
  void Clear();
  void Emit(int count);
  // Advances by seconds of game time (the engine does this every frame).
  void Simulate(float seconds);

  bool isPlaying() const { return playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  Bounds bounds() const override;
  void CollectDrawItems(DrawList& out) override;

  void Start() override;
  void Update() override;
  bool WantsUpdate() const override { return true; }

 private:
  void SpawnOne();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool toldToPlayOrStop_ = false;
  float cycleTime_ = 0.0f;
  float emitDebt_ = 0.0f;
};

}  // namespace platform
