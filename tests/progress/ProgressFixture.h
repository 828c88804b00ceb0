#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"
#include "progress/Controller.h"
#include "progress/LegacyPrefsLibrary.h"
#include "progress/ProgressAnnouncer.h"
#include "progress/QuillPlayerPrefs.h"
#include "progress/RemoteServices.h"
#include "support/TestWorld.h"

namespace progress_test {

// Writes down every announcement, in order, as one line each.
class SpyAnnouncer : public ProgressAnnouncer {
 public:
  void ShowTip(const std::string& text, float seconds) override {
    said.push_back("tip " + text + " " + std::to_string(static_cast<int>(seconds)));
  }
  void PlayAllBossesDefeatedSound() override { said.push_back("sound all bosses"); }
  void PlayHomeCompleteSound() override { said.push_back("sound home"); }
  void ShowGameWonAlert() override { said.push_back("game won"); }
  void ShowTaskComplete() override { said.push_back("task complete"); }

  std::vector<std::string> said;
};

// A fresh launch on a fresh installation: new world and memory store, and none of the
// class-wide state a previous test left behind.
class ProgressTest : public ::testing::Test {
 protected:
  ProgressTest() {
    Controller::ResetClassValues();
    QuillPlayerPrefs::ForgetSession();
    LegacyPrefsLibrary::SetCurrent(nullptr);
    RemoteServices::SetInstance(nullptr);
  }
  ~ProgressTest() override {
    Controller::ResetClassValues();
    QuillPlayerPrefs::ForgetSession();
    LegacyPrefsLibrary::SetCurrent(nullptr);
    RemoteServices::SetInstance(nullptr);
  }

  platform::MemoryPreferenceStore& store() {
    return dynamic_cast<platform::MemoryPreferenceStore&>(platform::PlayerPrefs::Store());
  }

  // The entries an earlier version left, as the Android-side library hands them over.
  static void GiveOldEntries(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::vector<std::string> keys, values;
    for (const auto& [k, v] : entries) {
      keys.push_back(k);
      values.push_back(v);
    }
    QuillPlayerPrefs::SharedPrefsHelperCallback().onFetchedKeys(keys, values);
  }

  // The gameplay controller's stand-in, alive while this fixture lives.
  void ListenToAnnouncements() { Controller::SetAnnouncer(&spy, spyAlive); }

  // The next launch of the same installation.
  void Relaunch() {
    Controller::ResetClassValues();
    QuillPlayerPrefs::ForgetSession();
  }

  testing_support::TestWorld tw;
  SpyAnnouncer spy;
  std::shared_ptr<char> spyAlive = std::make_shared<char>(0);
};

}  // namespace progress_test
