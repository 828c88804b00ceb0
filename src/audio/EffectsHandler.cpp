#include "audio/EffectsHandler.h"

#include "audio/Propeller.h"
#include "audio/SoundManager.h"
#include "gameplay/GameController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/kits/LightningStrike.h"
#include "player/QuillPlayer.h"
#include "progress/Controller.h"

namespace {

constexpr float kVolumeRegisterDelay = 0.25f;

void SetVolumeOn(platform::GameObject* object, float volume) {
  if (!object) return;
  if (auto* source = object->GetComponent<platform::AudioSource>()) source->SetVolume(volume);
}

}  // namespace

EffectsHandler::EffectsHandler() {
  RegisterMethod("RegisterForVolume", &EffectsHandler::RegisterForVolume);
  RegisterMethod("HideThunderBoltEffect", &EffectsHandler::HideThunderBoltEffect);
}

EffectsHandler::~EffectsHandler() = default;

void EffectsHandler::Start() {
  for (const auto* effect : {&thunderboltEffect, &heartEffect, &floorEffect}) {
    if (*effect) (*effect)->SetActive(false);
  }
  HandleAdjustVolume(Controller::GetSFXValue());
  Invoke("RegisterForVolume", kVolumeRegisterDelay);
}

void EffectsHandler::OnDestroy() {
  CancelInvoke();
  propellerPool_.reset();
  if (volumeSource_) volumeSource_->AdjustVolume.Remove(this, &EffectsHandler::HandleAdjustVolume);
  volumeSource_.Reset();
}

void EffectsHandler::RegisterForVolume() {
  GameController* gc = GameController::SharedController();
  if (!gc || !gc->soundManager || volumeSource_) return;
  volumeSource_ = gc->soundManager;
  volumeSource_->AdjustVolume.Add(this, &EffectsHandler::HandleAdjustVolume);
}

void EffectsHandler::ShowThunderEffect() {
  GameController* gc = GameController::SharedController();
  QuillPlayer* player = gc ? gc->player.Get() : nullptr;
  if (!player || !electricityPropellerPrefab) return;
  if (!propellerPool_ || !(propellerPool_->source() == electricityPropellerPrefab)) {
    propellerPool_ = std::make_unique<platform::ObjectPool>(electricityPropellerPrefab);
  }
  platform::Transform* face =
      player->faceTransform ? player->faceTransform.Get() : player->transform();
  auto* propeller =
      propellerPool_->Take<Propeller>(face->position(), platform::Quaternion(1, 0, 0, 0));
  if (propeller) propeller->Init(player->transform());
}

void EffectsHandler::HideThunderBoltEffect() {
  if (thunderboltEffect) thunderboltEffect->SetActive(false);
}

void EffectsHandler::HandleAdjustVolume(float volume) {
  for (const auto& rain : rainEffects) SetVolumeOn(rain.Get(), volume);
  for (const auto* effect : {&thunderboltEffect, &heartEffect, &floorEffect}) {
    SetVolumeOn(effect->Get(), volume);
  }
  if (thunderAndLightening) SetVolumeOn(thunderAndLightening->gameObject(), volume);
}
