#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace synth {

struct WavData {
  int sampleRate = 0;
  std::vector<float> samples;  // mono, in [-1, 1]
};

// Mono 16-bit PCM WAV files, the one kind our sounds are kept in. The reader takes chunks in any
// order and skips the ones it does not need; anything else (other formats, stereo, a header
// that promises more than the file holds) is refused with the reason in *error.
class WavFile {
 public:
  static std::vector<std::uint8_t> Encode(const std::vector<float>& samples, int sampleRate);
  static std::optional<WavData> Decode(const std::vector<std::uint8_t>& bytes, std::string* error);

  // Writes beside the target and renames, so a broken-off write never leaves half a file.
  static bool Write(const std::string& path, const std::vector<float>& samples, int sampleRate,
                    std::string* error);
  static std::optional<WavData> Read(const std::string& path, std::string* error);
};

}  // namespace synth
