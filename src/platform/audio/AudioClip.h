#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

// A sound as mono float samples in [-1, 1]. Clips are immutable and shared between sources.
class AudioClip {
 public:
  static constexpr int kDefaultSampleRate = 22050;

  // A rate that is not positive is bad data: it is reported and the clip holds no sound.
  AudioClip(std::string name, std::vector<float> samples, int sampleRate = kDefaultSampleRate);

  // A silent stand-in of the given length, for sounds that are not made yet. The low rate keeps
  // long placeholders small; silence sounds the same at any rate.
  static std::shared_ptr<const AudioClip> Silent(const std::string& name, float seconds,
                                                 int sampleRate = 8000);

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return samples_; }
  int sampleRate() const { return sampleRate_; }
  int sampleCount() const { return static_cast<int>(samples_.size()); }
  // Seconds: sample count / sample rate.
  float length() const { return length_; }

 private:
  std::string name_;
  std::vector<float> samples_;
  int sampleRate_;
  float length_ = 0.0f;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace platform
