/*
 * Plays the game's music and effects through audio sources that it creates itself. Start makes one
 * lasting source for each frequent effect and one for the background, whose clip is swapped
 * between day, night and cave. Rarer sounds get a source of their own that is removed once the
 * clip has had time to end, and the win sound loops on a separate source until a timer stops it.
 * Effects take the stored effects volume, while music has its own and is adjusted apart from them.
 */
#include "audio/SoundManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/render/Camera.h"
#include "progress/Controller.h"

using platform::AudioClipPtr;
using platform::AudioSource;
using platform::Handle;

SoundManager::SoundManager() { RegisterMethod("StopWinSound", &SoundManager::StopWinSound); }

// The lasting sources exist only from here on; the play methods check their handles, so an earlier
// call is simply silent.
void SoundManager::Start() {
  const float sfx = Controller::GetSFXValue();
  const float music = Controller::GetMusicValue();
  eatSource = GetAudioSource(eatClip, sfx);
  lowEnergySource = GetAudioSource(lowEnergyClip, sfx);
  taskSource = GetAudioSource(taskClip, sfx);
  fireSource = GetAudioSource(fireClip, sfx);
  logTouchSource = GetAudioSource(logTouchClip, sfx);
  drinkSource = GetAudioSource(drinkClip, sfx);
  // Has to follow GetAudioSource, which turns looping off. The drinking sound then goes on until
  // StopDrinkSound.
  drinkSource->SetLoop(true);
  // Only prepared with the day's clip; nothing is heard before PlayBackgroundSound or
  // PlayCaveSound.
  backgroundSource = GetAudioSource(dayBackgroundClip, music);
  backgroundSource->SetLoop(true);
  bossAttackSource = GetAudioSource(bossAttackClip, sfx);
  mushroomSource = GetAudioSource(mushroomClip, sfx);
  invincibilitySource = GetAudioSource(invincibilityClip, sfx);
  healthRechargeSource = GetAudioSource(healthRechargeClip, sfx);
  callSource = GetAudioSource(callClip, sfx);
  clanFoundSource = GetAudioSource(clanFoundClip, sfx);
  wiseSource = GetAudioSource(wiseClip, sfx);
  instructionCompleteSource = GetAudioSource(instructionCompleteClip, sfx);
  for (auto& source : extraBackgroundSources) {
    if (source) source->SetVolume(music);
  }
}

void SoundManager::OnDestroy() {
  // Cancelling the timers also drops the pending StopWinSound, so it is called directly below. The
  // win source may sit on the camera, which does not go away with this object.
  CancelInvoke();
  StopWinSound();
}

// Adds a new source on every call, to the main camera's object or, without a camera, to this one.
// The caller has to keep or remove it, or sources would pile up on the host.
Handle<AudioSource> SoundManager::GetAudioSource(const AudioClipPtr& clip, float volume) {
  platform::Camera* camera = platform::Camera::main();
  platform::GameObject* host = camera ? camera->gameObject() : gameObject();
  auto* source = host->AddComponent<AudioSource>();
  source->playOnAwake = false;
  source->SetClip(clip);
  source->SetRolloffMode(platform::AudioRolloffMode::kLinear);
  source->SetLoop(false);
  source->SetVolume(volume);
  return source;
}

void SoundManager::PlaySource(const Handle<AudioSource>& source) {
  if (source) source->Play();
}

// A source for each playing lets the same sound overlap itself. The volume is read when the sound
// starts; a missing clip counts as zero seconds long, so its source goes straight away.
void SoundManager::PlayTempSource(const AudioClipPtr& clip) {
  Handle<AudioSource> source = GetAudioSource(clip, Controller::GetSFXValue());
  source->Play();
  StartCoroutine(RemoveAfter(source, clip ? clip->length() : 0.0f));
}

// Takes the handle by value, because the routine outlives the caller's local variable. The handle
// is checked after the wait, since the host and its source may have been destroyed meanwhile.
platform::Routine SoundManager::RemoveAfter(Handle<AudioSource> source, float seconds) {
  co_await platform::WaitForSeconds(seconds);
  if (source) platform::GameObject::Destroy(source.Get());
}

// ---- Background --------------------------------------------------------------------------

void SoundManager::PlayBackgroundSound(bool day) {
  // Remembered even when there is no source to play on, so that PlayNormalBackgroundSound knows
  // what to return to.
  isDay = day;
  if (!backgroundSource) return;
  if (backgroundSource->isPlaying()) backgroundSource->Stop();
  backgroundSource->SetClip(day ? dayBackgroundClip : nightBackgroundClip);
  backgroundSource->Play();
}

// Brings back the day or night music last asked for, for example after the cave.
void SoundManager::PlayNormalBackgroundSound() { PlayBackgroundSound(isDay); }

// Leaves isDay alone, which is what lets the normal music be restored afterwards.
void SoundManager::PlayCaveSound() {
  if (!backgroundSource) return;
  if (backgroundSource->isPlaying()) backgroundSource->Stop();
  backgroundSource->SetClip(caveClip);
  backgroundSource->Play();
}

// Muting does not touch the volume, so unmuting needs no stored value.
void SoundManager::MuteBackgroundSource(bool mute) {
  if (backgroundSource) backgroundSource->SetMute(mute);
}

// Takes the new level from the caller instead of reading the stored setting, and sets the extra
// background sources along with the main one.
void SoundManager::AdjustBackgroundVolume(float volume) {
  if (backgroundSource) backgroundSource->SetVolume(volume);
  for (auto& source : extraBackgroundSources) {
    if (source) source->SetVolume(volume);
  }
}

// ---- Short-lived effects -----------------------------------------------------------------

void SoundManager::PlayBattleStartSound() { PlayTempSource(battleStartClip); }
void SoundManager::PlayGameOverSound() { PlayTempSource(gameOverClip); }
void SoundManager::PlayFamilySound() { PlayTempSource(familyClip); }
void SoundManager::PlayBossSound() { PlayTempSource(bossClip); }
void SoundManager::PlayLevelUpSound() { PlayTempSource(levelUpClip); }
void SoundManager::PlayBossDefeatSound() { PlayTempSource(bossDefeatClip); }
void SoundManager::PlayClanBossDefeatSound() { PlayTempSource(clanBossDefeatClip); }
// The clans share the bosses' fanfare.
void SoundManager::PlayAllClanBossesDefeatSound() { PlayTempSource(allBossesDefeatClip); }
void SoundManager::PlayAllBossesDefeatSound() { PlayTempSource(allBossesDefeatClip); }
void SoundManager::PlayAllSuperBossesDefeatSound() { PlayTempSource(allSuperBossesDefeatClip); }
void SoundManager::PlayHomeCompleteSound() { PlayTempSource(homeCompleteClip); }
void SoundManager::PlayQueenArrivedSound() { PlayTempSource(queenArriveClip); }
void SoundManager::PlayQueenFedSound() { PlayTempSource(queenFedClip); }
void SoundManager::PlaySoliderSound() { PlayTempSource(soliderFoundClip); }
void SoundManager::PlayWorkerSound() { PlayTempSource(workerFoundClip); }
void SoundManager::PlayPartCompleteSound() { PlayTempSource(partCompleteClip); }
void SoundManager::PlayInvasionSound() { PlayTempSource(invasionClip); }

void SoundManager::PlayGameWonSound() {
  // Held in a member, unlike the other short sounds, so that StopWinSound can end it before its
  // time. A clip of 10 s is stopped after 30 s.
  winSource = GetAudioSource(gameWonClip, Controller::GetSFXValue());
  winSource->Play();
  winSource->SetLoop(true);
  // Three times round, then quiet.
  Invoke("StopWinSound", 3.0f * (gameWonClip ? gameWonClip->length() : 0.0f));
}

void SoundManager::StopWinSound() {
  // Makes the call harmless when no win sound is playing, as happens in OnDestroy after most
  // games.
  if (!winSource) return;
  winSource->Stop();
  // Removes only the audio source; the object that hosts it stays.
  platform::GameObject::Destroy(winSource.Get());
  winSource.Reset();
}

// ---- Persistent effects ------------------------------------------------------------------

void SoundManager::PlayEatSound() { PlaySource(eatSource); }
void SoundManager::PlayLowEnergySound() { PlaySource(lowEnergySource); }
void SoundManager::PlayFireSound() { PlaySource(fireSource); }

void SoundManager::PlayTaskSound(AudioClipPtr clip) {
  if (!taskSource) return;
  // A given clip replaces the source's own and stays there, so a later call without a clip plays
  // this one again.
  if (clip) taskSource->SetClip(std::move(clip));
  taskSource->Play();
}

void SoundManager::PlayLogTouchSound() { PlaySource(logTouchSource); }
// Loops, so each call needs a StopDrinkSound to end it.
void SoundManager::PlayDrinkSound() { PlaySource(drinkSource); }

void SoundManager::StopDrinkSound() {
  if (drinkSource) drinkSource->Stop();
}

void SoundManager::PlayBossAttackSound() { PlaySource(bossAttackSource); }
void SoundManager::PlayMushroomSound() { PlaySource(mushroomSource); }
void SoundManager::PlayInvincibilitySound() { PlaySource(invincibilitySource); }
void SoundManager::PlayHealthRechargeSound() { PlaySource(healthRechargeSource); }
void SoundManager::PlayCallSound() { PlaySource(callSource); }
void SoundManager::PlayClanFoundSound() { PlaySource(clanFoundSource); }
void SoundManager::PlayWiseSound() { PlaySource(wiseSource); }
void SoundManager::PlayInstructionCompleteSound() { PlaySource(instructionCompleteSource); }

// ---- Volume ------------------------------------------------------------------------------

std::vector<Handle<AudioSource>*> SoundManager::EffectSources() {
  // Pointers to the members, so the list is valid only while this manager lives. A new lasting
  // effect must be added here, or it would keep the volume it had at the start.
  return {&eatSource,           &lowEnergySource,
          &taskSource,          &fireSource,
          &logTouchSource,      &drinkSource,
          &bossAttackSource,    &mushroomSource,
          &invincibilitySource, &healthRechargeSource,
          &callSource,          &clanFoundSource,
          &wiseSource,          &instructionCompleteSource};
}

void SoundManager::ApplyVolume() {
  // Reads the stored setting, so a new value must be stored before this is called. Short-lived
  // sources already playing are not in the list and finish at their old volume.
  const float volume = Controller::GetSFXValue();
  // Tells outside listeners, such as the effects handler, which set the volume on their own
  // sources.
  if (!AdjustVolume.empty()) AdjustVolume.Raise(volume);
  // The background and the win sound keep theirs: music reaches them only through the slider.
  for (Handle<AudioSource>* source : EffectSources()) {
    if (*source) (*source)->SetVolume(volume);
  }
}
