#pragma once

#include <string>

// What the progress store announces through the gameplay controller: the controller implements
// this and registers itself with Controller::SetAnnouncer while it lives.
class ProgressAnnouncer {
 public:
  virtual ~ProgressAnnouncer() = default;

  virtual void ShowTip(const std::string& text, float seconds) = 0;
  virtual void PlayAllBossesDefeatedSound() = 0;
  virtual void PlayHomeCompleteSound() = 0;
  // "You Won The Game!!!!", shown by the controller after its own delay.
  virtual void ShowGameWonAlert() = 0;
  // "Task Complete".
  virtual void ShowTaskComplete() = 0;
};
