#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

// The gameplay scene's background music and its flat sound effects. Creatures and effects play
// their own positional sounds; they only listen to AdjustVolume for the effects volume.
class SoundManager : public platform::Component {
 public:
  using SoundDelegate = platform::Event<float>;

  SoundManager();

  // Raised with the stored effects volume when the volumes are applied. Subscribe with
  // Add(target, &Class::Method) and leave with Remove(target, &Class::Method).
  SoundDelegate AdjustVolume;
  // Ambient loops of the scene; they follow the music volume.
  std::vector<platform::Handle<platform::AudioSource>> extraBackgroundSources;

  platform::AudioClipPtr dayBackgroundClip, nightBackgroundClip, caveClip;
  platform::AudioClipPtr battleStartClip, gameOverClip, familyClip, bossClip, eatClip,
      lowEnergyClip, taskClip, levelUpClip, fireClip, logTouchClip, drinkClip, bossAttackClip,
      mushroomClip, bossDefeatClip, clanBossDefeatClip, allBossesDefeatClip,
      allSuperBossesDefeatClip, invincibilityClip, homeCompleteClip, gameWonClip,
      healthRechargeClip, callClip, clanFoundClip, wiseClip, workerFoundClip, soliderFoundClip,
      queenArriveClip, queenFedClip, instructionCompleteClip, partCompleteClip, invasionClip;

  // Made when the manager starts.
  platform::Handle<platform::AudioSource> eatSource, lowEnergySource, taskSource, fireSource,
      backgroundSource, logTouchSource, drinkSource, bossAttackSource, mushroomSource,
      invincibilitySource, healthRechargeSource, callSource, clanFoundSource, wiseSource;
  // The looping game-won sound while it plays.
  platform::Handle<platform::AudioSource> winSource;
  platform::Handle<platform::AudioSource> instructionCompleteSource;
  // Whether the last background request was for day; night until the sky says otherwise.
  bool isDay = false;

  // Background.
  void PlayBackgroundSound(bool isDay);
  void PlayNormalBackgroundSound();
  void PlayCaveSound();
  void MuteBackgroundSource(bool mute);
  void AdjustBackgroundVolume(float volume);

  // Effects on short-lived sources that may overlap.
  void PlayBattleStartSound();
  void PlayGameOverSound();
  void PlayFamilySound();
  void PlayBossSound();
  void PlayLevelUpSound();
  void PlayBossDefeatSound();
  void PlayClanBossDefeatSound();
  void PlayAllClanBossesDefeatSound();
  void PlayAllBossesDefeatSound();
  void PlayAllSuperBossesDefeatSound();
  void PlayHomeCompleteSound();
  void PlayQueenArrivedSound();
  void PlayQueenFedSound();
  void PlaySoliderSound();
  void PlayWorkerSound();
  void PlayPartCompleteSound();
  void PlayInvasionSound();
  void PlayGameWonSound();
  void StopWinSound();

  // Effects on the persistent sources: a second call restarts the sound.
  void PlayEatSound();
  void PlayLowEnergySound();
  void PlayFireSound();
  // A given clip replaces the task source's clip for good; none replays the last one.
  void PlayTaskSound(platform::AudioClipPtr clip = nullptr);
  void PlayLogTouchSound();
  void PlayDrinkSound();
  void StopDrinkSound();
  void PlayBossAttackSound();
  void PlayMushroomSound();
  void PlayInvincibilitySound();
  void PlayHealthRechargeSound();
  void PlayCallSound();
  void PlayClanFoundSound();
  void PlayWiseSound();
  void PlayInstructionCompleteSound();

  // The stored effects volume goes to the listeners and the persistent effect sources.
  void ApplyVolume();

  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  // A new, idle source on the main camera's object (on this object when there is no camera).
  platform::Handle<platform::AudioSource> GetAudioSource(const platform::AudioClipPtr& clip,
                                                         float volume);
  void PlayTempSource(const platform::AudioClipPtr& clip);
  static void PlaySource(const platform::Handle<platform::AudioSource>& source);
  platform::Routine RemoveAfter(platform::Handle<platform::AudioSource> source, float seconds);
  std::vector<platform::Handle<platform::AudioSource>*> EffectSources();
};
