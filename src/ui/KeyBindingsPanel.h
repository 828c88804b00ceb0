#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

// The keys on the settings page: a row per action showing its key. Choosing a row waits for
// the next key and binds it; Escape gives up the wait.
class KeyBindingsPanel : public platform::Component {
 public:
  struct Row {
    std::string actionId;
    platform::Handle<platform::Text> label;
  };
  std::vector<Row> rows;
  platform::Handle<platform::Text> hint;

  // Whether a row waits for its key, or one took its key this frame: the back key is the
  // panel's then, not the game's.
  static bool Capturing();

  void Begin(const std::string& actionId);
  void RestoreDefaults();
  void Refresh();

  void Start() override { Refresh(); }
  void Update() override;
  void OnDisable() override;

 private:
  void End();
  std::string waiting_;
  static inline bool waitingAnywhere_ = false;
  static inline long long endedAtFrame_ = -10;
};
