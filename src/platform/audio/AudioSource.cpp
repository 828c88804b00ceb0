/*
 * Holds one source's settings and playback clocks and tells the backend what changed. Setters drop
 * values that change nothing and otherwise report through Changed; Play and PlayOneShot register
 * the source with the module and start sounds. The module then calls Advance, which moves the
 * clocks on and decides by clip length when a sound has ended. A natural end is reported once,
 * when neither the main clip nor a one-shot is left.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/AudioModule.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

namespace {
// The setters pass the current value as fallback, so NaN leaves the setting as it was and sends no
// change.
float ClampOr(float v, float lo, float hi, float fallback) {
  return std::isnan(v) ? fallback : std::clamp(v, lo, hi);
}
}  // namespace

AudioModule& AudioSource::module() const { return gameObject()->world()->Module<AudioModule>(); }

void AudioSource::Changed() {
  // Before registration the backend has not been told of this source, and it reads the current
  // values when a sound starts.
  if (registered_) module().backend().SourceChanged(*this);
}

void AudioSource::SetClip(AudioClipPtr clip) {
  if (clip == clip_) return;
  // Stop also ends the one-shots, but only if the main clip runs; one-shots sounding alone play on
  // through a change of clip.
  if (playing_) Stop();
  clip_ = std::move(clip);
  time_ = 0.0f;
}

void AudioSource::SetVolume(float volume) {
  float v = ClampOr(volume, 0.0f, 1.0f, volume_);
  if (v == volume_) return;
  volume_ = v;
  Changed();
}

void AudioSource::SetPitch(float pitch) {
  float p = ClampOr(pitch, 0.0f, 3.0f, pitch_);
  if (p == pitch_) return;
  pitch_ = p;
  Changed();
}

void AudioSource::SetLoop(bool loop) {
  if (loop == loop_) return;
  loop_ = loop;
  Changed();
}

void AudioSource::SetMute(bool mute) {
  if (mute == mute_) return;
  mute_ = mute;
  Changed();
}

void AudioSource::SetSpatialBlend(float blend) {
  float b = ClampOr(blend, 0.0f, 1.0f, spatialBlend_);
  if (b == spatialBlend_) return;
  spatialBlend_ = b;
  Changed();
}

void AudioSource::SetMinDistance(float distance) {
  float d = ClampOr(distance, 0.0f, INFINITY, minDistance_);
  if (d == minDistance_) return;
  minDistance_ = d;
  Changed();
}

void AudioSource::SetMaxDistance(float distance) {
  float d = ClampOr(distance, 0.0f, INFINITY, maxDistance_);
  if (d == maxDistance_) return;
  maxDistance_ = d;
  Changed();
}

void AudioSource::SetRolloffMode(AudioRolloffMode mode) {
  if (mode == rolloffMode_) return;
  rolloffMode_ = mode;
  Changed();
}

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Log::Line(std::string("Sound source on object \"") + gameObject()->name() +
            "\" is disabled or its object is inactive; " + what + " was ignored.");
  return false;
}

void AudioSource::Play() {
  if (!clip_ || !CanPlay("Play")) return;
  AudioModule& m = module();
  // Needed because Play may come before Awake has registered the source. Stop, Pause and the
  // setters reach the backend only for a registered source.
  m.Register(this);
  // Play restarts: what was sounding stops first, so the backend sees a clean start.
  if (playing_ || !oneShots_.empty()) m.backend().SourceStopped(*this);
  oneShots_.clear();
  playing_ = true;
  paused_ = false;
  time_ = 0.0f;
  startedFrame_ = gameObject()->world()->frameCount();
  lastPosition_ = transform()->position();
  m.backend().SourceStarted(*this);
}

void AudioSource::Stop() {
  // Taken before the fields are cleared, since afterwards nothing would show that the backend has
  // a sound to stop.
  bool wasSounding = playing_ || !oneShots_.empty();
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
  oneShots_.clear();
  if (wasSounding && registered_) module().backend().SourceStopped(*this);
}

void AudioSource::Pause() {
  if (paused_ || (!playing_ && oneShots_.empty())) return;
  paused_ = true;
  if (registered_) module().backend().SourcePaused(*this, true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  if (registered_) module().backend().SourcePaused(*this, false);
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
  if (!clip || !CanPlay("PlayOneShot")) return;
  AudioModule& m = module();
  m.Register(this);
  // There is no upper limit, so a one-shot may be scaled above the source's volume; NaN counts as
  // 1.
  float scale = std::isnan(volumeScale) ? 1.0f : std::max(0.0f, volumeScale);
  oneShots_.push_back({clip, scale, 0.0f, gameObject()->world()->frameCount()});
  lastPosition_ = transform()->position();
  m.backend().OneShotStarted(*this, clip, scale);
}

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

void AudioSource::Awake() { module().Register(this); }

void AudioSource::OnEnable() {
  if (playedOnAwake_) return;
  // Set even when nothing plays, so a clip assigned after the first enabling does not start by
  // itself at a later one.
  playedOnAwake_ = true;
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Advance(float dt, long long frame) {
  if (paused_) return;
  if (playing_ && startedFrame_ != frame) {
    const float length = clip_ ? clip_->length() : 0.0f;
    // Pitch scales the clock as it scales the sound: 0.5 seconds at pitch 2 move the position on
    // by 1 second.
    time_ += dt * pitch_;
    if (time_ >= length) {
      if (loop_ && length > 0.0f) {
        // Keeps the overshoot so that loops do not drift: 2.3 in a clip of 2 seconds goes on at
        // 0.3. fmod also copes with a frame longer than several passes.
        time_ = std::fmod(time_, length);
      } else {
        playing_ = false;
        time_ = 0.0f;
        // The one-shots play on; the backend hears the end once everything is quiet.
        if (oneShots_.empty()) module().backend().SourceStopped(*this);
      }
    }
  }
  // If the main clip ended above with no one-shots left, the stop has been reported already;
  // leaving here avoids a second report below.
  if (oneShots_.empty()) return;
  for (OneShot& s : oneShots_) {
    if (s.startedFrame != frame) s.time += dt * pitch_;
  }
  auto ended = [](const OneShot& s) { return s.time >= s.clip->length(); };
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), ended), oneShots_.end());
  if (oneShots_.empty() && !playing_) module().backend().SourceStopped(*this);
}

}  // namespace platform
