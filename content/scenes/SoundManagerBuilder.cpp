/*
 * Puts a sound manager component on the given object and, unless the options switch it off, fills
 * its clip fields with sounds looked up by name. The background clips are assigned one by one,
 * while the effects run through a table that pairs a field with its lookup name, so one loop
 * serves them all. The compiler checks the field half of each pair but not the string, so a
 * misspelt name still builds.
 */
#include "content/scenes/SoundManagerBuilder.h"

#include "audio/SoundManager.h"
#include "content/sounds/SoundLibrary.h"

namespace {

void LoadSounds(SoundManager* s) {
  s->dayBackgroundClip = LoadSound("dayBackgroundClip");
  s->nightBackgroundClip = LoadSound("nightBackgroundClip");
  s->caveClip = LoadSound("caveClip");
  // A pointer to member names the field without an instance; the manager is only supplied in the
  // loop below.
  struct Named {
    platform::AudioClipPtr SoundManager::*clip;
    const char* name;
  };
  // Each string repeats its field's name and is also the name the effect recipes are listed under,
  // soliderFoundClip included, so a rename has to be made in both places. A field with no row here
  // is left as the component created it.
  const Named effects[] = {
      {&SoundManager::battleStartClip, "battleStartClip"},
      {&SoundManager::gameOverClip, "gameOverClip"},
      {&SoundManager::familyClip, "familyClip"},
      {&SoundManager::bossClip, "bossClip"},
      {&SoundManager::eatClip, "eatClip"},
      {&SoundManager::lowEnergyClip, "lowEnergyClip"},
      {&SoundManager::taskClip, "taskClip"},
      {&SoundManager::levelUpClip, "levelUpClip"},
      {&SoundManager::fireClip, "fireClip"},
      {&SoundManager::logTouchClip, "logTouchClip"},
      {&SoundManager::drinkClip, "drinkClip"},
      {&SoundManager::bossAttackClip, "bossAttackClip"},
      {&SoundManager::mushroomClip, "mushroomClip"},
      {&SoundManager::bossDefeatClip, "bossDefeatClip"},
      {&SoundManager::clanBossDefeatClip, "clanBossDefeatClip"},
      {&SoundManager::allBossesDefeatClip, "allBossesDefeatClip"},
      {&SoundManager::allSuperBossesDefeatClip, "allSuperBossesDefeatClip"},
      {&SoundManager::invincibilityClip, "invincibilityClip"},
      {&SoundManager::homeCompleteClip, "homeCompleteClip"},
      {&SoundManager::gameWonClip, "gameWonClip"},
      {&SoundManager::healthRechargeClip, "healthRechargeClip"},
      {&SoundManager::callClip, "callClip"},
      {&SoundManager::clanFoundClip, "clanFoundClip"},
      {&SoundManager::wiseClip, "wiseClip"},
      {&SoundManager::workerFoundClip, "workerFoundClip"},
      {&SoundManager::soliderFoundClip, "soliderFoundClip"},
      {&SoundManager::queenArriveClip, "queenArriveClip"},
      {&SoundManager::queenFedClip, "queenFedClip"},
      {&SoundManager::instructionCompleteClip, "instructionCompleteClip"},
      {&SoundManager::partCompleteClip, "partCompleteClip"},
      {&SoundManager::invasionClip, "invasionClip"},
  };
  for (const Named& e : effects) s->*(e.clip) = LoadSound(e.name);
}

}  // namespace

SoundManager* BuildSoundManager(platform::GameObject* root, const SoundManagerOptions& o) {
  auto* sound = root->AddComponent<SoundManager>();
  if (o.clips) LoadSounds(sound);
  return sound;
}
