/*
 * Two chained coroutines time the chase. The second wait starts only after the first has ended, so
 * with the default delays the creature runs after about 0.5 seconds and the enemy after about 3.5.
 */
#include "menu/MenuPlayer.h"

#include "menu/MenuEnemy.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"

using platform::WaitForSeconds;

namespace {
platform::Animation* Clips(platform::Component* c) {
  return c->GetComponentInChildren<platform::Animation>(true);
}
}  // namespace

void MenuPlayer::Start() {
  if (auto* clips = Clips(this)) clips->SetSpeed(runAnimName, runSpeed);
  StartCoroutine(StartChase());
}

platform::Routine MenuPlayer::StartChase() {
  co_await WaitForSeconds(chaseStartDelay);
  if (auto* clips = Clips(this)) clips->Play(runAnimName);
  StartCoroutine(CallEnemy());
}

platform::Routine MenuPlayer::CallEnemy() {
  co_await WaitForSeconds(callEnemyDelay);
  if (enemy) enemy->Run();
}
