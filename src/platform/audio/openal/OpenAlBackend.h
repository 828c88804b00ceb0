#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace platform {

struct OpenAlOptions {
  // Empty: the system's default output.
  std::string deviceName;
  // OpenAL sources kept for overlapping one-shots; when all are busy the oldest one-shot makes
  // way for the new one.
  int oneShotVoices = 32;
};

// Makes the engine's sounds audible through OpenAL Soft. Each engine source gets its own OpenAL
// source the first time it plays; one-shots borrow sources from a pool. Fully 3D sources are
// placed in the world and faded by OpenAL with the source's roll-off between its min and max
// distance; all others play flat, at the listener's ears, with the engine's effective gain.
class OpenAlBackend : public AudioBackend {
 public:
  // Null, with the reason in *why, when no device or context can be had.
  static std::unique_ptr<OpenAlBackend> Open(const OpenAlOptions& options, std::string* why);
  ~OpenAlBackend() override;

  OpenAlBackend(const OpenAlBackend&) = delete;
  OpenAlBackend& operator=(const OpenAlBackend&) = delete;

  const std::string& deviceName() const;

  void SourceStarted(const AudioSource& source) override;
  void SourceStopped(const AudioSource& source) override;
  void SourcePaused(const AudioSource& source, bool paused) override;
  void SourceChanged(const AudioSource& source) override;
  void SourceRemoved(const AudioSource& source) override;
  void OneShotStarted(const AudioSource& source, const AudioClipPtr& clip,
                      float volumeScale) override;
  void ListenerMoved(const Vector3& position, const Quaternion& rotation) override;
  void Update(float realDeltaTime) override;

 private:
  struct State;
  explicit OpenAlBackend(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

// The game's sound output: OpenAL when a device opens, else the silent backend, said in one
// console line.
std::unique_ptr<AudioBackend> CreateOpenAlBackend(const OpenAlOptions& options = {});

}  // namespace platform
