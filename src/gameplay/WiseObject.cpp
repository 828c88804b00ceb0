/*
 * Runs a cycle of tip, disappearance and return. PresentTip starts it and sets both timers by
 * method name, so the names registered in the constructor must match; hasPresentedTip blocks
 * another tip until Reset.
 */
#include "gameplay/WiseObject.h"

#include "audio/SoundManager.h"
#include "gameplay/GameController.h"
#include "platform/kits/MiniMap.h"
#include "progress/Controller.h"

namespace {
constexpr float kTipSeconds = 5.0f;
}

WiseObject::WiseObject() {
  RegisterMethod("GotInvisible", &WiseObject::GotInvisible);
  RegisterMethod("Reset", &WiseObject::Reset);
}

void WiseObject::PresentTip() {
  if (hasPresentedTip) return;
  hasPresentedTip = true;
  RemoveMarker();
  GameController* gc = GameController::SharedController();
  if (!messages.empty()) {
    const int count = static_cast<int>(messages.size());
    // The shared index may come from a wise one with more tips than this one.
    const int index = Controller::GetWiseIndex(count) % count;
    if (gc) gc->ShowTipText(messages[index < 0 ? index + count : index], kTipSeconds);
  }
  if (gc && gc->soundManager) gc->soundManager->PlayWiseSound();
  // Both delays count from the meeting: by default it vanishes after 5 s and returns at 60 s, 55 s
  // later.
  Invoke("GotInvisible", disappearTimeInSeconds);
  Invoke("Reset", reappearTimeInSeconds);
}

void WiseObject::GotInvisible() {
  if (!hasPresentedTip) return;
  RemoveMarker();
  gameObject()->SetActive(false);
}

void WiseObject::Reset() {
  hasPresentedTip = false;
  gameObject()->SetActive(true);
  RemoveMarker();
  mapItem = platform::MiniMap::AddItem(gameObject(), graphicPrefab, icon);
}

void WiseObject::RemoveMarker() {
  if (mapItem) platform::MiniMap::RemoveItem(mapItem.Get());
  mapItem = nullptr;
}
