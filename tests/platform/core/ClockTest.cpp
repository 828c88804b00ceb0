#include <gtest/gtest.h>

#include <chrono>

#include "platform/core/Clock.h"

namespace {

double SystemSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

// A launch told to start at another moment: the clock runs from there, until a test sets it or
// it is put back.
TEST(WallClock, AnOffsetMovesTheRunningClockAndASetClockIgnoresIt) {
  platform::Clock::UseSystemClock();
  platform::Clock::SetWallOffset(420.0);
  EXPECT_NEAR(platform::Clock::WallSeconds() - SystemSeconds(), 420.0, 1.0);
  platform::Clock::SetWallSeconds(1'800'000'000.0);
  EXPECT_EQ(platform::Clock::WallSeconds(), 1'800'000'000.0);
  platform::Clock::UseSystemClock();
  EXPECT_NEAR(platform::Clock::WallSeconds() - SystemSeconds(), 0.0, 1.0);
  EXPECT_EQ(platform::Clock::WallOffset(), 0.0);
}

}  // namespace
