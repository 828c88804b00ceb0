/*
 * Builds a jagged bolt with forks, fades it out and drives the flash and thunder that go with it.
 * Every strike goes through Shape, which seeds the generator, fills the line points and starts the
 * fade; Update then dims the lines until it clears them and raises onFaded. Awake must have made
 * the line renderers first, since Shape does nothing without a bolt. A new strike reuses the same
 * renderers and replaces the one still showing.
 */
#include "platform/kits/LightningStrike.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/kits/VisualEffect.h"

namespace platform {

// Registered by name because Shape schedules the thunder through Invoke with that string.
LightningStrike::LightningStrike() { RegisterMethod("PlayThunder", &LightningStrike::PlayThunder); }

void LightningStrike::Awake() {
  bolt_ = GetComponent<LineRenderer>();
  if (!bolt_) bolt_ = gameObject()->AddComponent<LineRenderer>();
  bolt_->useWorldSpace = true;
  // Reserving room up front spares the usual strike from allocating as its points are filled in.
  bolt_->points.reserve(64);
  for (int i = 0; i < kMaxBranches; ++i) {
    GameObject* fork = GameObject::Create("Fork", gameObject());
    forks_[i] = fork->AddComponent<LineRenderer>();
    forks_[i]->useWorldSpace = true;
    forks_[i]->points.reserve(16);
  }
}

void LightningStrike::OnDisable() {
  active_ = false;
  // Update stops while disabled, so the light's added intensity must be taken back here.
  flash.Cancel();
}

// Returns a value from 0 up to but not including 1: the top 24 bits of the state over 2^24, which
// a float holds exactly. A zero state would stay zero for good, so Shape never starts from one.
float LightningStrike::Next() {
  // A small generator of our own: the same seed gives the same bolt on every machine.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
}

void LightningStrike::Strike(const Vector3& from, const Vector3& to) {
  Shape(from, to, 1.0f, branches);
}

void LightningStrike::StrikeFromSky(const Vector3& target) {
  // The start is picked from the game's random so a seedless strike still repeats in a seeded
  // run; the offset keeps bolts from looking ruled straight down.
  const float side = skyHeight * 0.15f;
  // The start shifts sideways by up to 15 % of the height: with skyHeight 40, at most 6 units
  // along each axis.
  Vector3 from =
      target + Vector3(Random::Range(-side, side), skyHeight, Random::Range(-side, side));
  Shape(from, target, 1.0f, branches);
}

void LightningStrike::IntenseStrike(const Vector3& target) {
  const float side = skyHeight * 0.15f;
  Vector3 from =
      target + Vector3(Random::Range(-side, side), skyHeight, Random::Range(-side, side));
  IntenseStrike(from, target);
}

void LightningStrike::IntenseStrike(const Vector3& from, const Vector3& target) {
  Shape(from, target, 2.0f, kMaxBranches);
  // Must follow Shape, which has just set the ordinary peak and fade; this restarts the flash
  // twice as bright and half as long again.
  flash.Start(flashPeakNow_ = flashPeak * 2.0f, fadeNow_ = fadeTime * 1.5f);
}

void LightningStrike::Shape(const Vector3& from, const Vector3& to, float widthScale, int forks) {
  if (!bolt_) return;
  // A seed of 0 means a fresh one is drawn; lastSeed_ keeps whichever was used.
  lastSeed_ = seed ? seed : static_cast<uint32_t>(Random::Range(1, 0x7fffffff));
  state_ = lastSeed_ ? lastSeed_ : 1u;
  // The number and order of draws from here on decide the shape, so an added or moved call changes
  // the bolt of every seed.
  for (int i = 0; i < 4; ++i) Next();  // stir small seeds

  const float length = glm::length(to - from);
  Jagged(bolt_->points, from, to, std::max(1, segments), jaggedness * length);

  activeBranches_ = std::clamp(forks, 0, kMaxBranches);
  const Vector3 down = length > 1e-4f ? (to - from) / length : Vector3(0, -1, 0);
  for (int i = 0; i < kMaxBranches; ++i) {
    std::vector<Vector3>& pts = forks_[i]->points;
    // Unused forks are cleared too, or branches of the previous strike would remain.
    pts.clear();
    if (i >= activeBranches_) continue;
    // Forks leave from a bend of the upper two thirds and lean away from the bolt.
    const int n = static_cast<int>(bolt_->points.size());
    // With 12 segments there are 13 points, so the draw covers (13 - 2) * 2 / 3 = 7 bends, and at
    // lies between 1 and 7.
    const int at = 1 + static_cast<int>(Next() * std::max(1, (n - 2) * 2 / 3));
    const Vector3 start = bolt_->points[std::min(at, n - 1)];
    Vector3 lean(Signed(), 0.0f, Signed());
    lean = down * 0.7f + (glm::length(lean) > 1e-4f ? glm::normalize(lean) : Vector3(1, 0, 0));
    // A fork is 60 to 100 % of branchLength times the bolt's length.
    const float forkLength = branchLength * length * (0.6f + 0.4f * Next());
    Jagged(pts, start, start + glm::normalize(lean) * forkLength, std::max(2, segments / 3),
           jaggedness * forkLength);
  }

  active_ = true;
  elapsed_ = 0.0f;
  widthNow_ = width * widthScale;
  flashPeakNow_ = flashPeak;
  fadeNow_ = std::max(1e-3f, fadeTime);
  flash.Start(flashPeakNow_, fadeNow_);
  ApplyLook();
  // The thunder, when the strike's object carries one.
  CancelInvoke("PlayThunder");
  // The earlier call is cancelled by now, so a quick second strike gives one thunder, timed from
  // the latest strike.
  if (thunderDelay > 0.0f) {
    Invoke("PlayThunder", thunderDelay);
  } else {
    PlayThunder();
  }
}

void LightningStrike::PlayThunder() {
  if (AudioSource* thunder = GetComponent<AudioSource>(); thunder && thunder->clip()) {
    thunder->Stop();
    thunder->Play();
  }
}

// Fills out with pieces + 1 points. Only the inner ones are displaced, so the line starts and ends
// exactly at from and to.
void LightningStrike::Jagged(std::vector<Vector3>& out, const Vector3& from, const Vector3& to,
                             int pieces, float kick) {
  out.clear();
  const Vector3 along = to - from;
  // Two directions across the bolt to bend along.
  Vector3 across = glm::cross(along, Vector3(0, 1, 0));
  // A vertical bolt is parallel to the first helper axis and gives a zero cross product, so
  // another axis is tried; the fixed fallbacks serve a bolt of no length.
  if (glm::length(across) < 1e-4f) across = glm::cross(along, Vector3(1, 0, 0));
  across = glm::length(across) > 1e-6f ? glm::normalize(across) : Vector3(1, 0, 0);
  Vector3 other = glm::cross(along, across);
  other = glm::length(other) > 1e-6f ? glm::normalize(other) : Vector3(0, 0, 1);
  out.push_back(from);
  for (int i = 1; i < pieces; ++i) {
    const float t = static_cast<float>(i) / pieces;
    out.push_back(from + along * t + (across * Signed() + other * Signed()) * kick);
  }
  out.push_back(to);
}

float LightningStrike::brightness() const {
  if (!active_) return 0.0f;
  return std::clamp(1.0f - elapsed_ / fadeNow_, 0.0f, 1.0f);
}

void LightningStrike::ApplyLook() {
  const float b = brightness();
  Vector4 c = color;
  c.a *= b;
  bolt_->color = c;
  // The width fades only to 40 % while the alpha goes to nothing; at half brightness it is 0.7 of
  // the full width.
  bolt_->width = widthNow_ * (0.4f + 0.6f * b);
  for (int i = 0; i < kMaxBranches; ++i) {
    forks_[i]->color = c;
    forks_[i]->width = bolt_->width * 0.5f;
  }
}

void LightningStrike::Update() {
  if (!active_) return;
  const float dt = Time::deltaTime();
  elapsed_ += dt;
  flash.Advance(dt);
  if (elapsed_ < fadeNow_) {
    ApplyLook();
    return;
  }
  // The strike is ended and its points cleared before listeners run, so a listener may start a new
  // strike without having it wiped here.
  active_ = false;
  flash.Cancel();
  bolt_->points.clear();
  for (LineRenderer* f : forks_) f->points.clear();
  onFaded.Raise();
  // active_ is tested again because a listener may have struck anew, and then the object must
  // stay.
  if (retireWhenFaded && !active_) VisualEffect::Retire(gameObject(), false);
}

const std::vector<Vector3>& LightningStrike::boltPoints() const {
  // A shared empty list, so the returned reference stays valid even when there is no bolt.
  static const std::vector<Vector3> none;
  return bolt_ ? bolt_->points : none;
}

const std::vector<Vector3>& LightningStrike::branchPoints(int i) const {
  static const std::vector<Vector3> none;
  return (i >= 0 && i < activeBranches_) ? forks_[i]->points : none;
}

}  // namespace platform
