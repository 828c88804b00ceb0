#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"

namespace platform {
class GameObject;
class LightningStrike;
class ObjectPool;
}  // namespace platform

class Propeller;
class SoundManager;

// The gameplay scene's power effects and the sounds they carry: the electric discharge of the
// creature's lightning, and the effects volume on every effect that has a sound.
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

  // The lightning power's discharge, shot from the creature's face along where it faces.
  void ShowThunderEffect();
  void HideThunderBoltEffect();
  // The sound manager's volume event: the effects volume on every effect's audio source.
  void HandleAdjustVolume(float volume);

  void Start() override;
  void OnDestroy() override;

 private:
  void RegisterForVolume();

  // Discharges are shown often: their copies are kept and reused.
  std::unique_ptr<platform::ObjectPool> propellerPool_;
  // The manager whose volume event this handler listens to, so it leaves the same one.
  platform::Handle<SoundManager> volumeSource_;
};
