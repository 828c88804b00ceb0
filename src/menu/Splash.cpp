/*
 * Starts the preferences upgrade, then polls a shared flag each frame and loads the first scene
 * once it is set.
 */
#include "menu/Splash.h"

#include "platform/core/World.h"
#include "progress/QuillPlayerPrefs.h"
#include "progress/RemoteServices.h"

void Splash::Start() {
  RemoteServices::Instance().LoadCrossPromotion();
  // The callback owns a share of the flag, so it never touches this component, which may be gone
  // by then.
  std::shared_ptr<std::atomic<bool>> flag = upgraded_;
  QuillPlayerPrefs::UpgradePrefs([flag] { flag->store(true); });
  Update();
}

void Splash::Update() {
  if (!loading_ && upgraded_->load()) {
    loading_ = true;
    LoadGame();
  }
}

void Splash::LoadGame() {
  platform::SceneManager::UnloadUnusedAssets();
  platform::SceneManager::LoadScene(firstScene);
}
