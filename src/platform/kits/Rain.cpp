/*
 * Moves a set of drops inside a box around the followed point and draws each as a two-point
 * ribbon. OnEnable() scatters them from the seed, Update() recentres the box, then moves and wraps
 * the drops, and CollectDrawItems() adds the streaks to the draw list. Switching it on or off also
 * sets the shared overcast value, if darkensSky is set, and starts or stops the sound.
 */
#include "platform/kits/Rain.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderSettings.h"

namespace platform {

// A xorshift step; keeping the top 24 bits lets a float hold the result exactly, so it cannot
// round up to 1.
float Rain::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
}

Vector3 Rain::FollowPoint() const {
  if (Camera* cam = Camera::main()) return cam->transform()->position();
  return transform()->position();
}

void Rain::Scatter() {
  // A zero state would stay zero through the shifts and xors and put all drops in one corner.
  state_ = seed ? seed : 1u;
  drops_.resize(static_cast<size_t>(std::max(0, dropCount)));
  for (Vector3& d : drops_) {
    d = centre_ + Vector3((Next() * 2.0f - 1.0f) * radius, (Next() - 0.5f) * height,
                          (Next() * 2.0f - 1.0f) * radius);
  }
}

Vector3 Rain::Wrapped(const Vector3& p) const {
  auto wrap = [](float v, float lo, float span) {
    if (span <= 0.0f) return lo;
    // fmod keeps the sign of its input, hence the correction: with lo -18 and span 36, -20 gives
    // -2, then 34, and comes back in at 16.
    float t = std::fmod(v - lo, span);
    if (t < 0.0f) t += span;
    return lo + t;
  };
  return {wrap(p.x, centre_.x - radius, 2.0f * radius),
          wrap(p.y, centre_.y - 0.5f * height, height),
          wrap(p.z, centre_.z - radius, 2.0f * radius)};
}

void Rain::OnEnable() {
  centre_ = FollowPoint();
  Scatter();
  if (darkensSky) RenderSettings::overcast = 1.0f;
  if (auto* sound = GetComponent<AudioSource>(); sound && sound->clip()) {
    sound->SetLoop(true);
    if (!sound->isPlaying()) sound->Play();
  }
}

void Rain::OnDisable() {
  if (darkensSky) RenderSettings::overcast = 0.0f;
  if (auto* sound = GetComponent<AudioSource>()) sound->Stop();
}

void Rain::Update() {
  const float dt = Time::deltaTime();
  centre_ = FollowPoint();
  // Only the wind's x and z count; the vertical speed is fallSpeed alone.
  const Vector3 fall = Vector3(wind.x, -fallSpeed, wind.z) * dt;
  for (Vector3& d : drops_) d = Wrapped(d + fall);
}

Bounds Rain::bounds() const {
  return Bounds(centre_, Vector3(2.0f * radius, height + dropLength, 2.0f * radius));
}

void Rain::CollectDrawItems(DrawList& out) {
  if (drops_.empty()) return;
  const Vector3 streak =
      math::Normalized(Vector3(wind.x, -fallSpeed, wind.z)) * dropLength;
  std::vector<Vector3>& points = out.ribbonPoints();
  const int layer = layerBit();
  const Vector3 pad(dropWidth);
  for (const Vector3& d : drops_) {
    // Taken before the two points are added, as the list may already hold other ribbons' points.
    const size_t first = points.size();
    points.push_back(d);
    points.push_back(d + streak);
    Bounds b = Bounds::FromMinMax(glm::min(d, d + streak) - pad, glm::max(d, d + streak) + pad);
    out.Add(RibbonItem{first, 2, dropWidth, color, b, layer});
  }
}

}  // namespace platform
