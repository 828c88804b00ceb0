/*
 * Builds immutable sound clips, either from given samples or as silence of a wanted length.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>
#include <utility>

#include "platform/core/Log.h"

namespace platform {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {
  if (sampleRate_ <= 0) {
    Log::Line("Sound clip \"" + name_ + "\" has sample rate " + std::to_string(sampleRate_) +
              "; it needs a positive rate. The clip is kept silent and empty.");
    samples_.clear();
    // Must be positive before the division below: with the samples cleared, a rate of 0 would give
    // 0 / 0, a NaN length.
    sampleRate_ = kDefaultSampleRate;
  }
  length_ = static_cast<float>(static_cast<double>(samples_.size()) / sampleRate_);
}

std::shared_ptr<const AudioClip> AudioClip::Silent(const std::string& name, float seconds,
                                                   int sampleRate) {
  if (!(seconds > 0.0f)) seconds = 0.0f;  // also catches NaN
  if (sampleRate <= 0) sampleRate = 8000;
  // Rounds to the nearest whole sample: 0.5 seconds at 8000 gives 4000 samples.
  auto count = static_cast<size_t>(std::llround(static_cast<double>(seconds) * sampleRate));
  return std::make_shared<const AudioClip>(name, std::vector<float>(count, 0.0f), sampleRate);
}

}  // namespace platform
