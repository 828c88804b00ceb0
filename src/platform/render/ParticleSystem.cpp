/*
 * Simulates particles in world space and hands them to the draw list as one item. Each step ages
 * and moves the living particles, drops the dead ones and then emits for the time that passed, so
 * a new particle first moves in the next step. Play and Stop switch emission only.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/render/DrawList.h"

namespace platform {
namespace {
constexpr float kGravity = 9.81f;
}

// At start rather than at creation, so that the fields a builder sets after AddComponent count.
void ParticleSystem::Start() {
  // A Play or Stop called before the start wins over playOnAwake.
  if (playOnAwake && !toldToPlayOrStop_) Play();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Play() {
  toldToPlayOrStop_ = true;
  // A second Play neither restarts the cycle nor fires another burst.
  if (playing_) return;
  playing_ = true;
  cycleTime_ = 0.0f;
  emitDebt_ = 0.0f;
  Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
  toldToPlayOrStop_ = true;
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) SpawnOne();
}

void ParticleSystem::SpawnOne() {
  const Transform* t = transform();
  Vector3 localPos(0.0f), localDir(0.0f, 0.0f, 1.0f);
  if (shape == ParticleShape::kCone) {
    Vector2 disc = Random::insideUnitCircle();
    localPos = Vector3(disc * shapeRadius, 0.0f);
    // A direction inside the cone: tilt away from +Z by up to the cone's angle.
    float tilt = std::tan(std::clamp(shapeAngle, 0.0f, 89.0f) * math::kDeg2Rad);
    // At 45 degrees tilt is 1, so a sample on the disc's rim gives (1, 0, 1) before normalizing.
    localDir = math::Normalized(Vector3(Random::insideUnitCircle() * tilt, 1.0f));
  } else {
    Vector3 v = Random::insideUnitSphere();
    // A sample almost at the centre has no usable direction, so up stands in.
    localDir = glm::length(v) > 1e-4f ? glm::normalize(v) : math::kUp;
    localPos = v * shapeRadius;
  }
  Particle p;
  p.position = t->TransformPoint(localPos);
  p.velocity = t->TransformDirection(localDir) * startSpeed;
  // The floor keeps age / lifetime finite in Simulate.
  p.lifetime = std::max(1e-3f, startLifetime);
  p.size = startSize;
  p.color = startColor;
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  const Vector3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.color = math::Lerp(startColor, endColor, p.age / p.lifetime);
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());

  if (!playing_) return;
  float left = dt;
  // A step may cross cycles: with duration 5, cycleTime_ 4.9 and dt 0.3, 0.1 ends the cycle, the
  // burst fires, and 0.2 counts towards the next.
  while (left > 0 && playing_) {
    float cycleLeft = std::max(0.0f, duration - cycleTime_);
    float span = std::min(left, cycleLeft);
    // Fractions carry over: a rate of 10 with steps of 0.016 adds 0.16 each time, so the seventh
    // step emits one particle and keeps 0.12.
    emitDebt_ += emissionRate * span;
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
    cycleTime_ += span;
    left -= span;
    if (cycleTime_ >= duration) {
      // A cycle of zero length would use up no time and loop forever, so it ends emission instead.
      if (looping && duration > 0) {
        cycleTime_ = 0.0f;
        Emit(burstCount);
      } else {
        playing_ = false;
      }
    }
  }
}

Bounds ParticleSystem::bounds() const {
  if (particles_.empty()) return Bounds(transform()->position(), Vector3(0.0f));
  Bounds b(particles_.front().position, Vector3(0.0f));
  float biggest = 0.0f;
  for (const Particle& p : particles_) {
    b.Encapsulate(p.position);
    biggest = std::max(biggest, p.size);
  }
  b.extents += Vector3(biggest * 0.5f);
  return b;
}

void ParticleSystem::CollectDrawItems(DrawList& out) {
  if (particles_.empty()) return;
  // The item points into particles_, so emitting or clearing before it is drawn would invalidate
  // it.
  out.Add(PointsItem{particles_.data(), particles_.size(), bounds(), layerBit()});
}

}  // namespace platform
