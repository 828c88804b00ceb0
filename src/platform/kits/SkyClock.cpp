#include "platform/kits/SkyClock.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/RenderSettings.h"

namespace platform {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kSunrise = 6.0f;
constexpr float kSunset = 18.0f;
// How quickly the clouds of a shower come and go, in shares of a full shower per second.
constexpr float kOvercastRate = 0.25f;

// The colours of the day at a few hours; between them they blend, around midnight too.
struct Key {
  float hour;
  Vector4 top, horizon, ground, fog, ambient, light;
  float intensity;  // of the sun from 6 to 18, of the moon otherwise
};

const Key kKeys[] = {
    {0.0f, {0.02f, 0.03f, 0.09f, 1}, {0.07f, 0.09f, 0.18f, 1}, {0.05f, 0.06f, 0.10f, 1},
     {0.08f, 0.10f, 0.17f, 1}, {0.17f, 0.19f, 0.30f, 1}, {0.55f, 0.64f, 0.90f, 1}, 0.40f},
    {4.5f, {0.03f, 0.04f, 0.11f, 1}, {0.10f, 0.11f, 0.21f, 1}, {0.06f, 0.07f, 0.11f, 1},
     {0.10f, 0.12f, 0.20f, 1}, {0.18f, 0.20f, 0.31f, 1}, {0.55f, 0.64f, 0.90f, 1}, 0.40f},
    {6.0f, {0.22f, 0.30f, 0.55f, 1}, {0.95f, 0.62f, 0.42f, 1}, {0.40f, 0.36f, 0.38f, 1},
     {0.72f, 0.62f, 0.58f, 1}, {0.36f, 0.34f, 0.40f, 1}, {1.00f, 0.62f, 0.38f, 1}, 0.80f},
    {8.0f, {0.25f, 0.48f, 0.85f, 1}, {0.75f, 0.84f, 0.93f, 1}, {0.66f, 0.74f, 0.82f, 1},
     {0.73f, 0.81f, 0.89f, 1}, {0.47f, 0.51f, 0.60f, 1}, {1.00f, 0.95f, 0.86f, 1}, 1.05f},
    {16.0f, {0.25f, 0.48f, 0.85f, 1}, {0.75f, 0.84f, 0.93f, 1}, {0.66f, 0.74f, 0.82f, 1},
     {0.73f, 0.81f, 0.89f, 1}, {0.47f, 0.51f, 0.60f, 1}, {1.00f, 0.95f, 0.86f, 1}, 1.05f},
    {18.0f, {0.20f, 0.24f, 0.50f, 1}, {1.00f, 0.52f, 0.32f, 1}, {0.42f, 0.34f, 0.36f, 1},
     {0.78f, 0.56f, 0.50f, 1}, {0.40f, 0.33f, 0.38f, 1}, {1.00f, 0.52f, 0.28f, 1}, 0.80f},
    {19.5f, {0.05f, 0.06f, 0.17f, 1}, {0.28f, 0.19f, 0.30f, 1}, {0.10f, 0.09f, 0.14f, 1},
     {0.22f, 0.18f, 0.26f, 1}, {0.22f, 0.21f, 0.32f, 1}, {0.60f, 0.62f, 0.90f, 1}, 0.35f},
    {24.0f, {0.02f, 0.03f, 0.09f, 1}, {0.07f, 0.09f, 0.18f, 1}, {0.05f, 0.06f, 0.10f, 1},
     {0.08f, 0.10f, 0.17f, 1}, {0.17f, 0.19f, 0.30f, 1}, {0.55f, 0.64f, 0.90f, 1}, 0.40f},
};

float Wrap(float hour) {
  float h = std::fmod(hour, 24.0f);
  if (h < 0.0f) h += 24.0f;
  return h >= 24.0f ? 0.0f : h;
}

// Where a body on the day's arc stands: it rises in the east (+X), stands highest at the middle
// of its arc a little to the north, and sets in the west. `progress` runs 0 to 1 over the arc.
Vector3 TowardBody(float progress) {
  const float a = progress * kPi;
  return math::Normalized(Vector3(std::cos(a), 0.85f * std::sin(a), -0.35f));
}

}  // namespace

void SkyClock::AddHours(float hours) { hour = Wrap(hour + hours); }

float SkyClock::HoursPerSecond() const {
  // Twelve hours of the sky for every day length in real minutes.
  return 720.0f / std::max(dayLength, 1e-3f) / 3600.0f;
}

SkyClock::Look SkyClock::LookAt(float hourOfDay) {
  const float h = Wrap(hourOfDay);
  size_t i = 0;
  while (i + 2 < std::size(kKeys) && kKeys[i + 1].hour <= h) ++i;
  const Key& a = kKeys[i];
  const Key& b = kKeys[i + 1];
  const float t = math::Clamp01((h - a.hour) / std::max(b.hour - a.hour, 1e-4f));

  Look look;
  look.skyTop = math::Lerp(a.top, b.top, t);
  look.skyHorizon = math::Lerp(a.horizon, b.horizon, t);
  look.skyGround = math::Lerp(a.ground, b.ground, t);
  look.fog = math::Lerp(a.fog, b.fog, t);
  look.ambient = math::Lerp(a.ambient, b.ambient, t);
  look.lightColor = math::Lerp(a.light, b.light, t);

  const float dayProgress = (h - kSunrise) / (kSunset - kSunrise);
  const float nightProgress = Wrap(h - kSunset) / (24.0f - (kSunset - kSunrise));
  const Vector3 towardSun = TowardBody(dayProgress);
  const Vector3 towardMoon = TowardBody(nightProgress);
  look.sunDirection = -towardSun;
  look.moonDirection = -towardMoon;
  look.sunHeight = towardSun.y;
  look.lightIsSun = h >= kSunrise && h < kSunset;
  // Low over the horizon a body gives little light, so the change from the moon to the sun at
  // dawn and back at dusk goes through the dark.
  const float height = look.lightIsSun ? towardSun.y : towardMoon.y;
  const float keyIntensity = math::Lerp(a.intensity, b.intensity, t);
  look.lightIntensity = keyIntensity * math::Clamp01(height / 0.25f);
  look.moonDisc = look.lightIsSun ? 0.0f : math::Clamp01(towardMoon.y / 0.1f);
  return look;
}

SkyClock::Look SkyClock::Overcast(const Look& clear, float amount) {
  const float k = math::Clamp01(amount);
  if (k <= 0.0f) return clear;
  Look look = clear;
  auto grey = [k](const Vector4& c, float keep) {
    const float y = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return math::Lerp(c, Vector4(Vector3(y * keep), c.a), k);
  };
  look.skyTop = grey(clear.skyTop, 0.75f);
  look.skyHorizon = grey(clear.skyHorizon, 0.8f);
  look.skyGround = grey(clear.skyGround, 0.8f);
  look.fog = grey(clear.fog, 0.8f);
  look.ambient = grey(clear.ambient, 0.95f);
  look.lightIntensity = clear.lightIntensity * (1.0f - 0.55f * k);
  look.moonDisc = clear.moonDisc * (1.0f - k);
  return look;
}

void SkyClock::FixedUpdate() { AddHours(Time::fixedDeltaTime() * HoursPerSecond()); }

void SkyClock::LateUpdate() {
  const float target = RenderSettings::Current().overcast;
  const float step = kOvercastRate * Time::deltaTime();
  overcastNow_ = overcastNow_ < target ? std::min(target, overcastNow_ + step)
                                       : std::max(target, overcastNow_ - step);
  Apply();
}

void SkyClock::Apply() {
  const Look look = Overcast(LookAt(hour), overcastNow_);
  SceneLook& scene = RenderSettings::Current();
  scene.skyTopColor = look.skyTop;
  scene.skyHorizonColor = look.skyHorizon;
  scene.skyGroundColor = look.skyGround;
  scene.fogColor = look.fog;
  scene.ambientLight = look.ambient;
  scene.sunDisc = look.lightIsSun ? sunBrightness * (1.0f - overcastNow_) : 0.0f;
  scene.moonDisc = look.moonDisc;
  scene.moonDirection = look.moonDirection;
  const Vector3 travel = look.lightIsSun ? look.sunDirection : look.moonDirection;
  scene.sunDirection = travel;
  scene.sunColor = look.lightColor * look.lightIntensity;
  if (Light* l = light.Get()) {
    l->color = look.lightColor;
    // By differences, as a lightning flash adds to the same light: the flash stays on top.
    if (light_.Get() != l) {
      l->intensity = look.lightIntensity;
    } else {
      l->intensity += look.lightIntensity - lightSet_;
    }
    light_ = l;
    lightSet_ = look.lightIntensity;
    l->transform()->SetRotation(math::LookRotation(travel));
  }
}

}  // namespace platform
