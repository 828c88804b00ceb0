#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"

namespace platform {
class AudioSource;
class GameObject;
class LightningStrike;
class ObjectPool;
}  // namespace platform

class Propeller;
class SoundManager;

// The gameplay scene's weather and power effects and the sounds they carry: rain showers on a
// timer with lightning every 5 s while they last, the electric discharge of the creature's
// lightning, the heart and floor effects, and the effects volume on every effect that has a
// sound. One shower at a time: a shower due while it still rains makes the rain last longer.
class EffectsHandler : public platform::Component {
 public:
  EffectsHandler();
  ~EffectsHandler() override;

  // Scene values.
  std::vector<platform::Handle<platform::GameObject>> rainEffects;
  platform::Handle<platform::GameObject> thunderboltEffect;  // kept hidden
  platform::Handle<platform::GameObject> heartEffect;
  platform::Handle<platform::GameObject> floorEffect;
  platform::Template<Propeller> electricityPropellerPrefab;
  platform::Handle<platform::LightningStrike> thunderAndLightening;
  float firstRainTime = 3.0f;  // minutes before the first shower
  float otherRainTime = 8.0f;  // minutes between the starts of showers
  float rainDuration = 2.0f;   // minutes a shower lasts
  int snowEffectIndex = 0;     // kept with the scene's values; no snow falls
  std::vector<platform::Handle<platform::AudioSource>> audioSources;  // kept, not played

  static constexpr float kLightningInterval = 5.0f;
  static constexpr float kEffectSeconds = 4.0f;

  // The shower's timers (by name): a shower starts, its lightning, and it stops.
  void AddRain();
  void AddLightening();
  void RemoveRain();
  bool IsRaining() const { return raining_; }
  void ShowHeartEffect();
  void HideHeartEffect();
  void ShowFloorEffect();
  void HideFloorEffect();

  // The lightning power's discharge, shot from the creature's face along where it faces.
  void ShowThunderEffect();
  void HideThunderBoltEffect();
  // The sound manager's volume event: the effects volume on every effect's audio source.
  void HandleAdjustVolume(float volume);

  void Start() override;
  void OnDestroy() override;

 private:
  void RegisterForVolume();
  // The weather's own dice: a shower's pick or a strike's place never moves the game's random,
  // so the same play comes out whatever the weather.
  float NextWeather();

  // Discharges are shown often: their copies are kept and reused.
  std::unique_ptr<platform::ObjectPool> propellerPool_;
  // The manager whose volume event this handler listens to, so it leaves the same one.
  platform::Handle<SoundManager> volumeSource_;
  bool raining_ = false;
  uint32_t weatherState_ = 0x2545f491u;
};
