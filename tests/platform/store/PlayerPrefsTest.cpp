/*
 * Checks that the static PlayerPrefs calls reach whichever store was set last, and that using them
 * with no store creates one in memory and logs that once.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"
#include "tests/platform/store/LogCapture.h"

namespace platform::storetest {
namespace {

TEST(PlayerPrefsTest, ReachesTheStoreSetAndFallsBackToMemoryWhenNoneWasSet) {
  PlayerPrefs::SetStore(nullptr);
  {
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::HasStore());
    PlayerPrefs::SetInt("coins", 3);
    EXPECT_TRUE(PlayerPrefs::HasStore());
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 3);
    // Three calls came after the first write, yet the fallback is announced a single time.
    EXPECT_EQ(log.Lines().size(), 1u) << log.Text();
    EXPECT_TRUE(log.Has("in memory")) << log.Text();
  }

  auto owned = std::make_unique<MemoryPreferenceStore>();
  // Stays valid after the move, because only ownership changes hands.
  MemoryPreferenceStore& store = *owned;
  PlayerPrefs::SetStore(std::move(owned));
  // The new store does not inherit what the fallback held.
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
  PlayerPrefs::SetString("name", "Quill");
  PlayerPrefs::SetFloat("volume", 0.5f);
  EXPECT_EQ(store.GetString("name"), "Quill");
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
  PlayerPrefs::DeleteKey("name");
  EXPECT_FALSE(store.HasKey("name"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(store.HasKey("volume"));
  PlayerPrefs::SetStore(nullptr);
}

}  // namespace
}  // namespace platform::storetest
