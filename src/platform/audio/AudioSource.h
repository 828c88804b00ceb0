#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace platform {

class AudioModule;

// How a 3D source fades with distance. Linear: full at minDistance, silent at maxDistance.
// Logarithmic: minDistance / distance, no further fading beyond maxDistance.
enum class AudioRolloffMode { kLogarithmic, kLinear };

// Plays a clip, and any number of overlapping one-shots, from its object's position.
// Playback positions advance in real time, so sounds run on while the game is paused.
// A source stops when it is disabled, its object deactivated or destroyed.
class AudioSource : public Component {
 public:
  AudioSource() = default;

  const AudioClipPtr& clip() const { return clip_; }
  // Changing the clip stops the source, as a new clip starts from its beginning.
  void SetClip(AudioClipPtr clip);

  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to [0, 1]
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);  // clamped to [0, 3]; playback runs this many times as fast
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  // Plays the clip the first time the source is enabled on an active object.
  bool playOnAwake = true;
  float spatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float blend);  // 0 = 2D (no distance fading), 1 = 3D
  float minDistance() const { return minDistance_; }
  void SetMinDistance(float distance);
  float maxDistance() const { return maxDistance_; }
  void SetMaxDistance(float distance);
  AudioRolloffMode rolloffMode() const { return rolloffMode_; }
  void SetRolloffMode(AudioRolloffMode mode);

  // From the start of the clip. A source without a clip stays silent; a disabled source or one
  // on an inactive object reports it and plays nothing.
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();
  // Plays clip once beside whatever the source plays, at volume x volumeScale.
  void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

  // The main clip or any one-shot is sounding (false while paused).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Playback position of the main clip, in seconds.
  float time() const { return time_; }
  int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

  bool WantsUpdate() const override { return false; }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioModule;
  struct OneShot {
    AudioClipPtr clip;
    float volumeScale;
    float time;
    long long startedFrame;
  };

  AudioModule& module() const;
  bool CanPlay(const char* what) const;
  void Changed();
  // Moves every position on by dt seconds of real time; called once a frame by the module.
  void Advance(float dt, long long frame);

  AudioClipPtr clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  float spatialBlend_ = 0.0f;
  float minDistance_ = 1.0f;
  float maxDistance_ = 500.0f;
  AudioRolloffMode rolloffMode_ = AudioRolloffMode::kLogarithmic;

  bool playing_ = false;  // the main clip runs (also while paused)
  bool paused_ = false;
  bool playedOnAwake_ = false;
  bool registered_ = false;
  float time_ = 0.0f;
  // A sound started during a frame begins at that frame's end; only later frames move it on.
  long long startedFrame_ = -1;
  std::vector<OneShot> oneShots_;
  Vector3 lastPosition_{0.0f};
};

}  // namespace platform
