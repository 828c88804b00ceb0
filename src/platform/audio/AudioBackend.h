#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/math/Math.h"

namespace platform {

class AudioSource;

// Where the audio state meets the speakers. The engine keeps every playback position itself
// (in real time) and tells the backend what changed; a backend only makes the sound. This base
// class is the silent backend of tests and headless runs: it plays nothing.
// The backend reads the source's current values (clip, time, gains, position) when called.
class AudioBackend {
 public:
  virtual ~AudioBackend();

  // The main clip starts at source.time() (0 after Play).
  virtual void SourceStarted(const AudioSource& /*source*/) {}
  // The main clip and every one-shot of the source stop (Stop, the clip's end, deactivation).
  virtual void SourceStopped(const AudioSource& /*source*/) {}
  // Pause (true) or resume (false) everything the source plays.
  virtual void SourcePaused(const AudioSource& /*source*/, bool /*paused*/) {}
  // Volume, pitch, loop, mute, spatial values or the position changed.
  virtual void SourceChanged(const AudioSource& /*source*/) {}
  // The source is gone; forget it (its address may be reused).
  virtual void SourceRemoved(const AudioSource& /*source*/) {}
  virtual void OneShotStarted(const AudioSource& /*source*/, const AudioClipPtr& /*clip*/,
                              float /*volumeScale*/) {}
  virtual void ListenerMoved(const Vector3& /*position*/, const Quaternion& /*rotation*/) {}
  // Once a frame, after the engine has advanced every playback position.
  virtual void Update(float /*realDeltaTime*/) {}
};

}  // namespace platform
