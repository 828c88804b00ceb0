#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/math/Math.h"

namespace platform {

class AudioListener;

// The audio state of the world: every source, the listener and the backend that makes the
// sound. Once a frame (after LateUpdate) it moves every playback position on by the frame's real
// time, ends the sounds that reached their end and passes moves of sources and listener on.
class AudioModule : public WorldModule {
 public:
  AudioModule();
  ~AudioModule() override;

  // The backend is chosen once at start-up, before anything plays; the default plays nothing.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }

  // The listener that is heard; none when no listener is enabled (then the ears stand at the
  // world origin).
  AudioListener* listener() const;
  Vector3 listenerPosition() const;

  // What reaches the output of this source (one-shots: times their volumeScale): volume, mute,
  // and for 3D sources the fading by the distance to the listener.
  float EffectiveGain(const AudioSource& source, float volumeScale = 1.0f) const;
  // Fading factor in [0, 1] at this distance.
  static float DistanceAttenuation(AudioRolloffMode mode, float minDistance, float maxDistance,
                                   float distance);

  // Sources that have woken or played, destroyed ones left out.
  std::vector<AudioSource*> sources() const;

  void AfterLateUpdate() override;
  void OnComponentDestroyed(Component* component) override;
  int Order() const override { return 50; }

 private:
  friend class AudioSource;
  friend class AudioListener;
  void Register(AudioSource* source);
  void AddListener(AudioListener* listener);
  void RemoveListener(AudioListener* listener);

  std::unique_ptr<AudioBackend> backend_;
  std::vector<Handle<AudioSource>> sources_;
  std::vector<Handle<AudioListener>> listeners_;
  bool listenerSent_ = false;
  Vector3 sentListenerPosition_{0.0f};
  Quaternion sentListenerRotation_{1, 0, 0, 0};
};

}  // namespace platform
