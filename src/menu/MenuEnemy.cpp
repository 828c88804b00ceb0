/*
 * Sets the run clip's speed once at start and cross-fades to it on Run; without an Animation, both
 * do nothing.
 */
#include "menu/MenuEnemy.h"

#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"

void MenuEnemy::Start() {
  if (auto* clips = GetComponentInChildren<platform::Animation>(true))
    clips->SetSpeed(runAnimName, runAnimSpeed);
}

void MenuEnemy::Run() {
  if (auto* clips = GetComponentInChildren<platform::Animation>(true)) clips->CrossFade(runAnimName);
}
