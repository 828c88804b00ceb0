#include "platform/kits/LightPulse.h"

#include <algorithm>

namespace platform {

void LightPulse::Start(float peak, float length) {
  peak_ = std::max(0.0f, peak);
  length_ = std::max(1e-3f, length);
  elapsed_ = 0.0f;
  Apply(peak_);
}

void LightPulse::Advance(float seconds) {
  if (current_ <= 0.0f && applied_ == 0.0f) return;
  elapsed_ += std::max(0.0f, seconds);
  Apply(elapsed_ >= length_ ? 0.0f : peak_ * (1.0f - elapsed_ / length_));
}

void LightPulse::Cancel() {
  elapsed_ = length_;
  Apply(0.0f);
}

void LightPulse::Apply(float value) {
  current_ = value;
  // Take back what went to a light that was swapped out, then add to the one set now.
  if (Light* old = appliedTo_.Get(); old && old != light.Get()) {
    old->intensity -= applied_;
    applied_ = 0.0f;
  } else if (!old) {
    applied_ = 0.0f;
  }
  Light* l = light.Get();
  appliedTo_ = l;
  if (!l) return;
  l->intensity += value - applied_;
  applied_ = value;
}

}  // namespace platform
