/*
 * Runs the showers and their lightning on named timers, shows the power effects for a few seconds,
 * and passes the effects volume on to their audio sources. AddRain starts a shower together with
 * two timers: one repeats the lightning, the other ends the shower through RemoveRain, and
 * raining_ keeps a second shower from starting on top of it. Heart and floor effects each have
 * their own hide timer, while discharges are taken from a pool. The volume is read once in Start
 * and afterwards arrives through the sound manager's event, which OnDestroy must leave again.
 */
#include "audio/EffectsHandler.h"

#include <algorithm>
#include <cmath>

#include "audio/Propeller.h"
#include "audio/SoundManager.h"
#include "gameplay/GameController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/kits/LightningStrike.h"
#include "platform/render/Camera.h"
#include "player/QuillPlayer.h"
#include "progress/Controller.h"

namespace {

constexpr float kVolumeRegisterDelay = 0.25f;
constexpr float kSecondsPerMinute = 60.0f;
// Where the weather's lightning comes down: a ring around the eye, near enough to light the
// scene and far enough never to strike the creature.
constexpr float kStrikeNear = 35.0f;
constexpr float kStrikeFar = 90.0f;

void SetVolumeOn(platform::GameObject* object, float volume) {
  if (!object) return;
  if (auto* source = object->GetComponent<platform::AudioSource>()) source->SetVolume(volume);
}

}  // namespace

EffectsHandler::EffectsHandler() {
  RegisterMethod("RegisterForVolume", &EffectsHandler::RegisterForVolume);
  RegisterMethod("HideThunderBoltEffect", &EffectsHandler::HideThunderBoltEffect);
  RegisterMethod("AddRain", &EffectsHandler::AddRain);
  RegisterMethod("AddLightening", &EffectsHandler::AddLightening);
  RegisterMethod("RemoveRain", &EffectsHandler::RemoveRain);
  RegisterMethod("HideHeartEffect", &EffectsHandler::HideHeartEffect);
  RegisterMethod("HideFloorEffect", &EffectsHandler::HideFloorEffect);
}

EffectsHandler::~EffectsHandler() = default;

void EffectsHandler::Start() {
  // A zero or negative otherRainTime means one shower only, with no repeat.
  if (otherRainTime > 0.0f) {
    InvokeRepeating("AddRain", firstRainTime * kSecondsPerMinute,
                    otherRainTime * kSecondsPerMinute);
  } else {
    Invoke("AddRain", firstRainTime * kSecondsPerMinute);
  }
  for (const auto* effect : {&thunderboltEffect, &heartEffect, &floorEffect}) {
    if (*effect) (*effect)->SetActive(false);
  }
  // Sets the stored volume at once, since joining the sound manager's event waits for the timer
  // below.
  HandleAdjustVolume(Controller::GetSFXValue());
  Invoke("RegisterForVolume", kVolumeRegisterDelay);
}

// Leaves the event on the manager that was joined, not on whichever one the controller holds by
// now; otherwise that manager would keep a callback into a destroyed handler.
void EffectsHandler::OnDestroy() {
  CancelInvoke();
  propellerPool_.reset();
  if (volumeSource_) volumeSource_->AdjustVolume.Remove(this, &EffectsHandler::HandleAdjustVolume);
  volumeSource_.Reset();
}

void EffectsHandler::RegisterForVolume() {
  GameController* gc = GameController::SharedController();
  // A volumeSource_ that is already set ends the call, so the handler is never added to the event
  // twice.
  if (!gc || !gc->soundManager || volumeSource_) return;
  volumeSource_ = gc->soundManager;
  volumeSource_->AdjustVolume.Add(this, &EffectsHandler::HandleAdjustVolume);
}

void EffectsHandler::ShowThunderEffect() {
  GameController* gc = GameController::SharedController();
  QuillPlayer* player = gc ? gc->player.Get() : nullptr;
  if (!player || !electricityPropellerPrefab) return;
  // The pool copies one prefab, so it is built on first use and again if the prefab has been
  // changed since.
  if (!propellerPool_ || !(propellerPool_->source() == electricityPropellerPrefab)) {
    propellerPool_ = std::make_unique<platform::ObjectPool>(electricityPropellerPrefab);
  }
  platform::Transform* face =
      player->faceTransform ? player->faceTransform.Get() : player->transform();
  auto* propeller =
      propellerPool_->Take<Propeller>(face->position(), platform::Quaternion(1, 0, 0, 0));
  // The discharge appears at the face but is led by the player's own transform, which gives its
  // direction.
  if (propeller) propeller->Init(player->transform());
}

void EffectsHandler::HideThunderBoltEffect() {
  if (thunderboltEffect) thunderboltEffect->SetActive(false);
}

void EffectsHandler::HandleAdjustVolume(float volume) {
  // Every rain effect gets the volume, hidden ones too, so the next shower is already at the right
  // level.
  for (const auto& rain : rainEffects) SetVolumeOn(rain.Get(), volume);
  for (const auto* effect : {&thunderboltEffect, &heartEffect, &floorEffect}) {
    SetVolumeOn(effect->Get(), volume);
  }
  if (thunderAndLightening) SetVolumeOn(thunderAndLightening->gameObject(), volume);
}

float EffectsHandler::NextWeather() {
  // A 32-bit xorshift step: the state must never be zero, because zero would only yield zero
  // again. The upper 24 bits divided by 2^24 fit a float exactly, so the result is at least 0 and
  // always below 1.
  weatherState_ ^= weatherState_ << 13;
  weatherState_ ^= weatherState_ >> 17;
  weatherState_ ^= weatherState_ << 5;
  return static_cast<float>(weatherState_ >> 8) * (1.0f / 16777216.0f);
}

void EffectsHandler::AddRain() {
  // The stop moves to a full shower from now, whether or not it rains already.
  CancelInvoke("RemoveRain");
  Invoke("RemoveRain", rainDuration * kSecondsPerMinute);
  if (raining_) return;  // one shower at a time: no second rain, no second lightning timer
  // Set before the check for an empty list, so a scene without rain effects still gets its
  // lightning and its timed stop.
  raining_ = true;
  InvokeRepeating("AddLightening", kLightningInterval, kLightningInterval);
  if (rainEffects.empty()) return;
  // With three effects a draw of 0.7 gives 2.1 and so index 2; the min keeps the index inside the
  // list whatever the rounding. The empty list has to be ruled out first, as size() - 1 would wrap
  // round.
  const size_t pick = std::min(rainEffects.size() - 1,
                               static_cast<size_t>(NextWeather() * rainEffects.size()));
  if (rainEffects[pick]) rainEffects[pick]->SetActive(true);
}

void EffectsHandler::AddLightening() {
  platform::LightningStrike* strike = thunderAndLightening.Get();
  if (!strike) return;
  platform::Vector3 centre(0.0f);
  // The ring is centred on the camera, else on the player, and on the world's origin when there is
  // neither.
  if (platform::Camera* cam = platform::Camera::main()) {
    centre = cam->transform()->position();
  } else if (GameController* gc = GameController::SharedController(); gc && gc->player) {
    centre = gc->player->transform()->position();
  }
  const float angle = NextWeather() * 6.2831853f;
  // A draw of 0.5 puts the strike 62.5 units away; the target then lies 4 units below the centre's
  // height.
  const float distance = kStrikeNear + NextWeather() * (kStrikeFar - kStrikeNear);
  const platform::Vector3 target =
      centre + platform::Vector3(std::cos(angle) * distance, -4.0f,
                                 std::sin(angle) * distance);
  // The bolt starts up to 15% of its height to either side of the target, so it comes down at a
  // slant: a sky height of 100 allows 15 units along x and z.
  const float side = strike->skyHeight * 0.15f;
  const platform::Vector3 from =
      target + platform::Vector3((NextWeather() * 2.0f - 1.0f) * side, strike->skyHeight,
                                 (NextWeather() * 2.0f - 1.0f) * side);
  // The added 1 keeps the seed from being zero.
  strike->seed = 1u + static_cast<uint32_t>(NextWeather() * 16777215.0f);
  strike->IntenseStrike(from, target);
}

void EffectsHandler::RemoveRain() {
  // Clears every rain effect, so the one that was picked need not be remembered. AddRain's own
  // repeating timer is left running for the next shower.
  for (const auto& rain : rainEffects)
    if (rain) rain->SetActive(false);
  CancelInvoke("AddLightening");
  CancelInvoke("RemoveRain");
  raining_ = false;
}

namespace {
void Restart(platform::GameObject* effect) {
  if (!effect) return;
  // Switching an active effect off first makes it start afresh, as activating an active object
  // would change nothing.
  if (effect->activeSelf()) effect->SetActive(false);
  effect->SetActive(true);
}
}  // namespace

void EffectsHandler::ShowHeartEffect() {
  if (!heartEffect) return;
  Restart(heartEffect.Get());
  // Drops the hide timer of an earlier showing: shown at 0 s and again at 3 s, the effect hides at
  // 7 s and not at 4 s.
  CancelInvoke("HideHeartEffect");
  Invoke("HideHeartEffect", kEffectSeconds);
}

void EffectsHandler::HideHeartEffect() {
  if (heartEffect) heartEffect->SetActive(false);
}

void EffectsHandler::ShowFloorEffect() {
  if (!floorEffect) return;
  Restart(floorEffect.Get());
  // As with the heart, a repeated showing gets its full time.
  CancelInvoke("HideFloorEffect");
  Invoke("HideFloorEffect", kEffectSeconds);
}

void EffectsHandler::HideFloorEffect() {
  if (floorEffect) floorEffect->SetActive(false);
}
