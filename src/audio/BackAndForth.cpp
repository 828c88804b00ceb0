#include "audio/BackAndForth.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"

void BackAndForth::Start() {
  from_ = transform()->localPosition();
  to_ = pointB;
  f_ = 0.0f;
}

void BackAndForth::Update() {
  // A move ends in the frame after it arrived; the way back starts in that same frame.
  if (f_ >= 1.0f) {
    std::swap(from_, to_);
    f_ = 0.0f;
  }
  f_ += platform::Time::deltaTime() / kMoveSeconds;
  transform()->SetLocalPosition(platform::math::Lerp(from_, to_, f_));
}
