/*
 * Holds the single store behind the static PlayerPrefs calls and turns its status into a line for
 * the player. Store fills an empty slot on first use, while HasStore and SaveWarning only look at
 * it.
 */
#include "platform/core/Log.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"

namespace platform {
namespace {

std::unique_ptr<PreferenceStore>& Current() {
  // Built on the first call, so code running during static start-up can already use it.
  static std::unique_ptr<PreferenceStore> store;
  return store;
}

}  // namespace

void PlayerPrefs::SetStore(std::unique_ptr<PreferenceStore> store) { Current() = std::move(store); }

PreferenceStore& PlayerPrefs::Store() {
  std::unique_ptr<PreferenceStore>& store = Current();
  if (!store) {
    // A tool or test that never chose a store still runs; nothing it writes is kept.
    Log::Line("Preferences: no store was set up; keeping preferences in memory for this run.");
    store = std::make_unique<MemoryPreferenceStore>();
  }
  // The reference is good only until SetStore replaces the store.
  return *store;
}

bool PlayerPrefs::HasStore() { return Current() != nullptr; }

std::string PlayerPrefs::SaveWarning() {
  const std::unique_ptr<PreferenceStore>& store = Current();
  if (!store) return {};
  switch (store->Status()) {
    case PreferenceStore::SaveStatus::kSaving:
      return {};
    case PreferenceStore::SaveStatus::kRetrying:
      return "Saving is held up and will be tried again: " + store->StatusMessage() + ".";
    // Both states mean nothing more is written this run, so they share the stronger message.
    case PreferenceStore::SaveStatus::kReadOnly:
    case PreferenceStore::SaveStatus::kStopped:
      break;
  }
  return "Your progress is not being saved: " + store->StatusMessage() + ".";
}

}  // namespace platform
