/*
 * Keeps a book turning and marked on the minimap until it is picked, which records it in the
 * store, shows a tip with a sound and hides it. A book already picked hides at Start and never
 * gets a marker.
 */
#include "gameplay/Book.h"

#include "audio/SoundManager.h"
#include "gameplay/GameController.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/kits/MiniMap.h"
#include "progress/Controller.h"

void Book::Start() {
  if (Controller::IsBookPicked(type)) {
    Hide();
    return;
  }
  mapItem = platform::MiniMap::AddItem(gameObject(), graphicPrefab, icon);
}

void Book::Update() {
  if (bookTransform)
    bookTransform->Rotate(platform::math::kUp, kTurnDegreesPerSecond * platform::Time::deltaTime(),
                          true);
}

void Book::Pick() {
  std::string text = collectionText;
  // Records the pick as well as testing it, so it must run even when no controller exists to show
  // the tip.
  if (Controller::BookPicked(type)) text += "\nAll Books have been Found!";
  if (GameController* gc = GameController::SharedController()) {
    gc->ShowTipText(text, 2.0f);
    if (gc->soundManager) gc->soundManager->PlayTaskSound(collectionClip);
  }
  Hide();
}

void Book::Hide() {
  // Start can come here before a marker was added, so the handle may be empty.
  if (mapItem) platform::MiniMap::RemoveItem(mapItem.Get());
  mapItem = nullptr;
  gameObject()->SetActive(false);
}
