#pragma once

#include <memory>

#include "platform/core/World.h"

namespace testing_support {

// A fresh headless world for one test: in-memory store, settable clocks, seeded random,
// scripted input, no audio device. Stepped by explicit time.
class TestWorld {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  TestWorld();
  ~TestWorld();

  platform::World& world() { return *world_; }

  // Runs frames of `frame` seconds until `seconds` of real time have passed (the last frame is
  // shortened to land exactly).
  void Step(double seconds, double frame = kFrame);
  void StepFrames(int n, double frame = kFrame);

 private:
  std::unique_ptr<platform::World> world_;
};

}  // namespace testing_support
