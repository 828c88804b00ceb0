/*
 * Converts between float samples and mono 16-bit PCM WAV, in memory and on disk. Encode and Decode
 * work on plain byte vectors, while Write and Read add the file handling around them. Bytes are
 * put together one at a time, lowest first, so the result does not depend on the machine's byte
 * order. Problems come back as a reason in the optional error string, with an empty result or
 * false, and Decode checks each size before it reads what lies behind it.
 */
#include "tools/synth/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace synth {

namespace {

constexpr int kMaxSampleRate = 384000;

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xff));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Does no range check: the caller must know that both bytes exist.
std::uint32_t Get16(const std::vector<std::uint8_t>& b, size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8;
}

std::uint32_t Get32(const std::vector<std::uint8_t>& b, size_t at) {
  return Get16(b, at) | Get16(b, at + 2) << 16;
}

bool TagIs(const std::vector<std::uint8_t>& b, size_t at, const char* tag) {
  return std::memcmp(b.data() + at, tag, 4) == 0;
}

// Lets a failing check store its reason and return in one statement; a null error just drops the
// text.
std::optional<WavData> Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return std::nullopt;
}

}  // namespace

std::vector<std::uint8_t> WavFile::Encode(const std::vector<float>& samples, int sampleRate) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own 8 bytes of tag and length. For 100 samples there are 200 data
  // bytes, 236 goes here and the file is 244 bytes long.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<std::uint32_t>(sampleRate));
  // Bytes a second, two for each mono sample: 22050 Hz gives 44100.
  Put32(out, static_cast<std::uint32_t>(sampleRate) * 2);
  Put16(out, 2);   // bytes a frame
  Put16(out, 16);  // bits a sample
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (float s : samples) {
    // NaN has to be caught first, since clamp would let it through and it has no integer value to
    // round to.
    float clamped = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
    auto v = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
    Put16(out, static_cast<std::uint16_t>(v));
  }
  return out;
}

std::optional<WavData> WavFile::Decode(const std::vector<std::uint8_t>& b, std::string* error) {
  if (b.size() < 12 || !TagIs(b, 0, "RIFF") || !TagIs(b, 8, "WAVE")) {
    return Fail(error, "it does not start with a RIFF/WAVE header");
  }
  bool haveFormat = false;
  WavData wav;
  size_t at = 12;
  // A chunk needs 8 bytes for its tag and size; fewer left over at the end are ignored.
  while (at + 8 <= b.size()) {
    const std::uint32_t size = Get32(b, at + 4);
    const size_t body = at + 8;
    // The loop condition keeps this subtraction from going below zero, and comparing with what is
    // left avoids a sum that could overflow.
    if (size > b.size() - body) {
      return Fail(error, "a chunk is cut short (the file is truncated)");
    }
    if (TagIs(b, at, "fmt ")) {
      // The fields read below reach up to byte 16 of the chunk; anything after them is ignored.
      if (size < 16) return Fail(error, "its format chunk is too small");
      const std::uint32_t format = Get16(b, body);
      const std::uint32_t channels = Get16(b, body + 2);
      const std::uint32_t rate = Get32(b, body + 4);
      const std::uint32_t bits = Get16(b, body + 14);
      if (format != 1) {
        return Fail(error, "it is not plain PCM (format " + std::to_string(format) + ")");
      }
      if (channels != 1) {
        return Fail(error, "it has " + std::to_string(channels) + " channels, not one");
      }
      if (bits != 16) {
        return Fail(error, "it has " + std::to_string(bits) + "-bit samples, not 16-bit");
      }
      if (rate == 0 || rate > kMaxSampleRate) {
        return Fail(error, "its sample rate " + std::to_string(rate) + " is out of range");
      }
      wav.sampleRate = static_cast<int>(rate);
      haveFormat = true;
    } else if (TagIs(b, at, "data")) {
      if (!haveFormat) return Fail(error, "its sound data comes before its format");
      if (size % 2 != 0) return Fail(error, "its sound data ends in half a sample");
      wav.samples.resize(size / 2);
      for (size_t i = 0; i < wav.samples.size(); ++i) {
        // The cast brings back the sign: 0xFFFF becomes -1.
        auto v = static_cast<std::int16_t>(Get16(b, body + 2 * i));
        wav.samples[i] = static_cast<float>(v) / 32767.0f;
        // Encode never goes below -32767, but other files may hold -32768, which would come out
        // slightly under -1.
        if (wav.samples[i] < -1.0f) wav.samples[i] = -1.0f;
      }
      // Stops at the first data chunk, so whatever follows it is not looked at.
      return wav;
    }
    // Chunks with other tags are skipped the same way. A size of 5 moves on by 6 bytes, and the
    // padding byte is not counted in the size.
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  // Reached only when the chunks ran out before any sound data.
  return Fail(error, haveFormat ? "it has no sound data" : "it has no format chunk");
}

bool WavFile::Write(const std::string& path, const std::vector<float>& samples, int sampleRate,
                    std::string* error) {
  const std::vector<std::uint8_t> bytes = Encode(samples, sampleRate);
  // The bytes go to a file beside the target first, so a write that fails halfway leaves an
  // existing file at path as it was.
  const std::string temp = path + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closed before the check because buffered bytes may reach the disk only now, and a failure
    // then shows in the stream's state.
    out.close();
    if (!out) {
      std::remove(temp.c_str());
      if (error) *error = "could not write " + temp;
      return false;
    }
  }
  // The stream's block has ended by this point, so the file is closed when it is renamed. If the
  // move fails, the partial file is removed.
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    if (error) *error = "could not move " + temp + " to " + path;
    return false;
  }
  return true;
}

std::optional<WavData> WavFile::Read(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(error, "it could not be opened");
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  // Reaching the end of the file is normal here; only a real read error sets bad().
  if (in.bad()) return Fail(error, "it could not be read");
  return Decode(bytes, error);
}

}  // namespace synth
