/*
 * Runs the audio state once a frame and passes what changed to the backend. Sources and listeners
 * enter themselves through Register and AddListener; AfterLateUpdate then drops dead source
 * handles, advances the active sources, reports those that moved, sends the listener's pose if it
 * is new and last calls the backend's Update. A null backend is replaced by the silent one, so the
 * other methods use the pointer unchecked.
 */
#include "platform/audio/AudioModule.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"

namespace platform {

AudioModule::AudioModule() : backend_(std::make_unique<AudioBackend>()) {}

AudioModule::~AudioModule() = default;

void AudioModule::SetBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<AudioBackend>();
  // The new backend has not heard where the listener is, so the next frame sends the pose even if
  // nothing moved.
  listenerSent_ = false;
}

void AudioModule::Register(AudioSource* source) {
  if (source->registered_) return;
  source->registered_ = true;
  sources_.emplace_back(source);
}

void AudioModule::AddListener(AudioListener* listener) {
  for (auto& l : listeners_) {
    if (l.Get() == listener) return;
  }
  listeners_.emplace_back(listener);
}

void AudioModule::RemoveListener(AudioListener* listener) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [listener](const Handle<AudioListener>& l) {
                                    return !l || l.Get() == listener;
                                  }),
                   listeners_.end());
}

AudioListener* AudioModule::listener() const {
  for (auto& l : listeners_) {
    if (l && l->isActiveAndEnabled()) return l.Get();
  }
  return nullptr;
}

Vector3 AudioModule::listenerPosition() const {
  AudioListener* l = listener();
  return l ? l->transform()->position() : Vector3(0.0f);
}

float AudioModule::DistanceAttenuation(AudioRolloffMode mode, float minDistance, float maxDistance,
                                       float distance) {
  if (distance <= minDistance) return 1.0f;
  if (mode == AudioRolloffMode::kLinear) {
    // A range that is empty or upside down is a hard edge at minDistance.
    if (distance >= maxDistance) return 0.0f;
    // Here minDistance < distance < maxDistance, so the divisor is positive. With a range of 1 to
    // 5, a distance of 2 gives 3 / 4 = 0.75.
    return (maxDistance - distance) / (maxDistance - minDistance);
  }
  // Distances past maxDistance count as maxDistance. With a range of 1 to 10, a distance of 4
  // gives 0.25, while 40 is held at 10 and gives 0.1.
  float d = std::min(distance, std::max(maxDistance, minDistance));
  return minDistance / d;
}

float AudioModule::EffectiveGain(const AudioSource& source, float volumeScale) const {
  if (source.mute()) return 0.0f;
  float gain = source.volume() * volumeScale;
  float blend = source.spatialBlend();
  if (blend > 0.0f) {
    float distance = glm::length(source.transform()->position() - listenerPosition());
    float fade = DistanceAttenuation(source.rolloffMode(), source.minDistance(),
                                     source.maxDistance(), distance);
    // Mixes the unfaded 2D share with the faded 3D share: a blend of 0.5 and a fade of 0.2 scale
    // the gain by 0.5 + 0.1 = 0.6.
    gain *= (1.0f - blend) + blend * fade;
  }
  return gain;
}

std::vector<AudioSource*> AudioModule::sources() const {
  std::vector<AudioSource*> out;
  for (auto& s : sources_) {
    if (s) out.push_back(s.Get());
  }
  return out;
}

void AudioModule::AfterLateUpdate() {
  World& world = World::Current();
  const float dt = world.unscaledDeltaTime();
  const long long frame = world.frameCount();

  sources_.erase(std::remove_if(sources_.begin(), sources_.end(),
                                [](const Handle<AudioSource>& s) { return !s; }),
                 sources_.end());
  // Handlers of the backend may add sources; new ones wait for the next frame.
  const size_t n = sources_.size();
  // Goes by index because a source added on the way may make the vector reallocate, which would
  // invalidate iterators.
  for (size_t i = 0; i < n; ++i) {
    AudioSource* s = sources_[i].Get();
    if (!s || !s->isActiveAndEnabled()) continue;
    s->Advance(dt, frame);
    if (s->spatialBlend() > 0.0f && (s->playing_ || !s->oneShots_.empty())) {
      Vector3 p = s->transform()->position();
      // Play and PlayOneShot also set lastPosition_, so only a move after the start is reported.
      if (p != s->lastPosition_) {
        s->lastPosition_ = p;
        backend_->SourceChanged(*s);
      }
    }
  }

  AudioListener* l = listener();
  Vector3 position = l ? l->transform()->position() : Vector3(0.0f);
  Quaternion rotation = l ? l->transform()->rotation() : Quaternion(1, 0, 0, 0);
  if (!listenerSent_ || position != sentListenerPosition_ || rotation != sentListenerRotation_) {
    listenerSent_ = true;
    sentListenerPosition_ = position;
    sentListenerRotation_ = rotation;
    backend_->ListenerMoved(position, rotation);
  }
  backend_->Update(dt);
}

void AudioModule::OnComponentDestroyed(Component* component) {
  if (auto* s = dynamic_cast<AudioSource*>(component)) {
    if (!s->registered_) return;
    // Stop comes while registered_ is still true, as it tells the backend nothing otherwise.
    // SourceRemoved goes last, so the backend hears of the source no more after forgetting it.
    s->Stop();
    s->registered_ = false;
    sources_.erase(std::remove_if(sources_.begin(), sources_.end(),
                                  [s](const Handle<AudioSource>& h) { return !h || h.Get() == s; }),
                   sources_.end());
    backend_->SourceRemoved(*s);
  } else if (auto* l = dynamic_cast<AudioListener*>(component)) {
    RemoveListener(l);
  }
}

}  // namespace platform
