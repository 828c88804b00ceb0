#include "family/Log.h"

#include "audio/SoundManager.h"
#include "gameplay/GameController.h"
#include "platform/core/GameObject.h"
#include "progress/Controller.h"

void Log::Touch() {
  // Gone already: a second contact in the same step changes nothing.
  if (!gameObject()->activeSelf()) return;
  if (!Controller::IsLogTouched(owner, logNumber, mateNumber)) {
    // The store speaks first: when this log completes the home base, it says so.
    Controller::TouchLog(owner, logNumber, mateNumber);
    GameController* gc = GameController::SharedController();
    if (gc && gc->soundManager) gc->soundManager->PlayLogTouchSound();
    Controller::UpdateCurrency(kTouchPoints);
    if (gc) {
      gc->UpdateData(kTouchPoints, Constants::EnemyType::kEnemyNone,
                     Constants::ExtraType::kExtraNone);
    }
  }
  LogTouched.Raise(this);
  gameObject()->SetActive(false);
}
