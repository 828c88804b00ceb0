/*
 * Records that the player reached a spot of the world and pays for it once the whole task is done.
 * Start picks the kind of contact to listen for and adds a map marker for unfinished work. Either
 * contact handler then leads to Reached, which stores the progress and calls Complete when nothing
 * is left. The progress is kept in Controller, so separate objects with one task number count
 * towards the same task.
 */
#include "gameplay/Task.h"

#include "audio/SoundManager.h"
#include "gameplay/GameController.h"
#include "platform/kits/MiniMap.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/SphereCollider.h"
#include "progress/Controller.h"

namespace {
const char* const kPlayerTag = "Player";
}

bool Task::IsDone() const {
  return miniTaskNumber == -1 ? Controller::IsTaskCompleted(taskNumber)
                              : Controller::IsMiniTaskCompleted(taskNumber, miniTaskNumber);
}

void Task::Start() {
  if (!mainObject) mainObject = gameObject();
  if (auto* box = mainObject->GetComponent<platform::BoxCollider>()) {
    isTriggered = box->isTrigger();
  } else if (auto* sphere = mainObject->GetComponent<platform::SphereCollider>()) {
    isTriggered = sphere->isTrigger();
  } else {
    // A mesh collider (or none) is met by solid contact.
    isTriggered = false;
  }
  if (IsDone()) {
    if (particleEffect) particleEffect->SetActive(false);
  } else {
    mapItem = platform::MiniMap::AddItem(gameObject(), graphicPrefab, icon);
  }
}

void Task::Activate() {
  if (!Controller::IsTaskCompleted(taskNumber)) gameObject()->SetActive(true);
}

void Task::OnTriggerEnter(platform::Collider* other) {
  if (!isTriggered || !other || other->gameObject()->tag() != kPlayerTag) return;
  Reached();
}

void Task::OnCollisionEnter(const platform::Collision& collision) {
  if (isTriggered || !collision.gameObject || collision.gameObject->tag() != kPlayerTag) return;
  Reached();
}

void Task::Reached() {
  if (particleEffect) particleEffect->SetActive(false);
  if (miniTaskNumber == -1) {
    if (Controller::IsTaskCompleted(taskNumber)) return;
    Complete();
    return;
  }
  if (Controller::IsMiniTaskCompleted(taskNumber, miniTaskNumber)) return;
  Controller::CompleteMiniTask(taskNumber, miniTaskNumber);
  if (disableColliderWhenDone) SwitchOffCollider();
  // A reached mini-task is done: it leaves the map as it would on the next load.
  RemoveMarker();
  // Mini-tasks count from 1. With maxMiniTasks at 3, reaching 2 after 1 still finds 3 open and
  // returns; reaching 3 last runs through to Complete.
  for (int m = 1; m <= maxMiniTasks; ++m) {
    if (!Controller::IsMiniTaskCompleted(taskNumber, m)) return;
  }
  // The reward is paid once, even if a mini-task of a finished task is reached again.
  if (!Controller::IsTaskCompleted(taskNumber)) Complete();
}

void Task::Complete() {
  GameController* gc = GameController::SharedController();
  if (canPlaySound && gc && gc->soundManager) gc->soundManager->PlayTaskSound(taskClip);
  Controller::CompleteTask(taskNumber);
  if (gc) gc->ShowTaskText(taskText);
  Controller::UpdateCurrency(rewardValue);
  if (gc)
    gc->UpdateData(rewardValue, Constants::EnemyType::kEnemyNone, Constants::ExtraType::kExtraNone);
  SetEnabled(false);
  RemoveMarker();
  if (disableColliderWhenDone) SwitchOffCollider();
}

// Acts on a box only; with another shape, the completion checks in Reached keep a second contact
// from paying again.
void Task::SwitchOffCollider() {
  platform::GameObject* holder = mainObject ? mainObject.Get() : gameObject();
  if (auto* box = holder->GetComponent<platform::BoxCollider>()) box->SetEnabled(false);
}

// The last mini-task comes here twice, from Reached and then from Complete; clearing the handle
// turns the second call into a no-op.
void Task::RemoveMarker() {
  if (mapItem) platform::MiniMap::RemoveItem(mapItem.Get());
  mapItem = nullptr;
}
