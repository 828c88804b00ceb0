#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/core/Component.h"

// The start-up step: upgrades the stored preferences, then opens the gameplay scene.
class Splash : public platform::Component {
 public:
  void Start() override;
  void Update() override;
  void LoadGame();

  // The scene start-up opens; the command line may name another.
  static inline std::string firstScene = "GamePlayScene";

 private:
  // The upgrade may complete on another thread (the legacy library answers on its own); the
  // scene load then waits for the main thread's next frame.
  std::shared_ptr<std::atomic<bool>> upgraded_ = std::make_shared<std::atomic<bool>>(false);
  bool loading_ = false;
};
