#include "platform/store/PreferenceStoreModule.h"

#include "platform/core/Application.h"
#include "platform/store/PreferenceStore.h"

namespace platform {

void PreferenceStoreModule::AfterLateUpdate() {
  if (!PlayerPrefs::HasStore()) return;
  PreferenceStore& store = PlayerPrefs::Store();
  const bool focused = Application::isFocused();
  const bool lostFocus = wasFocused_ && !focused;
  wasFocused_ = focused;
  const bool quitting = Application::quitRequested() && !flushedForQuit_;
  if (quitting) flushedForQuit_ = true;
  if (!Application::quitRequested()) flushedForQuit_ = false;
  if (lostFocus || quitting) {
    store.Flush();
  } else {
    store.FrameEnded();
  }
}

void PreferenceStoreModule::OnSceneUnloaded() {
  // A scene change is a pause the player expects, so it may wait for the disk.
  if (PlayerPrefs::HasStore()) PlayerPrefs::Store().Flush();
}

}  // namespace platform
