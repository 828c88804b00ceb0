/*
 * Plays named clips with fades, keeping time, speed and weight for each in one list. Play,
 * CrossFade and Stop only change that state; the work happens in Tick, which advances the playing
 * clips, raises their events and then blends them into one pose. Event receivers may call back
 * into these methods during Tick, so changes to playback or to the clip list raise serial_, and a
 * running Tick that sees a new value stops advancing clips. poseDirty_ carries a pose that is
 * still owed into a later frame.
 */
#include "platform/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationModule.h"

namespace platform {

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip) {
  if (!clip) {
    LogOnce("add-none", "Animation on " + Describe() + ": AddClip was given no clip; ignored.");
    return;
  }
  // Copied before the move: the pointer is empty once it has been handed on, and the name lives
  // inside the clip.
  std::string name = clip->name;
  AddClip(std::move(clip), name);
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& newName) {
  if (!clip) {
    LogOnce("add-none", "Animation on " + Describe() + ": AddClip was given no clip; ignored.");
    return;
  }
  ++serial_;
  ForgetClipBindings();
  // A replaced clip keeps its place in the list, its speed and its wrap mode, but stops and starts
  // from the beginning when next played.
  if (ClipState* existing = Find(newName)) {
    Halt(*existing);
    existing->clip = std::move(clip);
    return;
  }
  ClipState s;
  s.name = newName;
  s.clip = std::move(clip);
  states_.push_back(std::move(s));
}

void Animation::RemoveClip(const std::string& name) {
  auto it = std::find_if(states_.begin(), states_.end(),
                         [&](const ClipState& s) { return s.name == name; });
  if (it == states_.end()) return;
  // Erasing shifts the states behind this one, so a Tick in progress may hold a reference to the
  // wrong state. The raised serial makes it let go.
  ++serial_;
  ForgetClipBindings();
  states_.erase(it);
}

std::vector<std::string> Animation::clipNames() const {
  std::vector<std::string> names;
  names.reserve(states_.size());
  for (const auto& s : states_) names.push_back(s.name);
  return names;
}

std::shared_ptr<const AnimationClip> Animation::GetClip(const std::string& name) const {
  const ClipState* s = Find(name);
  return s ? s->clip : nullptr;
}

Animation::ClipState* Animation::Find(const std::string& name) {
  for (auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

const Animation::ClipState* Animation::Find(const std::string& name) const {
  for (const auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

Animation::ClipState* Animation::FindOrLog(const std::string& name, const char* operation) {
  ClipState* s = Find(name);
  if (!s) {
    LogOnce(std::string("clip|") + operation + "|" + name, "Animation on " + Describe() +
                                                               ": there is no clip \"" + name +
                                                               "\"; " + operation + " is ignored.");
  }
  return s;
}

// Resolved on each use rather than stored, so a new wrapMode also affects clips that are already
// playing.
WrapMode Animation::EffectiveWrap(const ClipState& s) const {
  if (s.wrap != WrapMode::kDefault) return s.wrap;
  if (wrapMode != WrapMode::kDefault) return wrapMode;
  return s.clip && s.clip->loop ? WrapMode::kLoop : WrapMode::kOnce;
}

// Resets playback but leaves speed and wrap mode, which belong to the clip and not to one run of
// it. Setting fresh lets an event at time 0 fire on the next start.
void Animation::Halt(ClipState& s) {
  s.playing = false;
  s.fresh = true;
  s.time = 0.0;
  s.weight = 0.0f;
  s.targetWeight = 0.0f;
  s.fadeRate = 0.0f;
}

// ---- Playing -----------------------------------------------------------------------------

bool Animation::Play(const std::string& name) {
  ClipState* target = FindOrLog(name, "Play");
  if (!target) return false;
  for (auto& s : states_) {
    if (&s != target) Halt(s);
  }
  // A clip already playing keeps its time, but a fade in progress is cut short: its weight jumps
  // to 1.
  if (!target->playing) {
    target->time = 0.0;
    target->fresh = true;
  }
  target->playing = true;
  target->weight = target->targetWeight = 1.0f;
  target->fadeRate = 0.0f;
  ++serial_;
  poseDirty_ = true;
  return true;
}

bool Animation::Play() {
  if (clip.empty()) {
    LogOnce("play-default", "Animation on " + Describe() + ": no default clip to play.");
    return false;
  }
  return Play(clip);
}

void Animation::CrossFade(const std::string& name, float fadeLength) {
  // Written as a negation so that a NaN length also switches at once instead of reaching the
  // division below.
  if (!(fadeLength > 0.0f)) {
    Play(name);
    return;
  }
  ClipState* target = FindOrLog(name, "CrossFade");
  if (!target) return;
  if (!target->playing) {
    target->time = 0.0;
    target->fresh = true;
    target->weight = 0.0f;
    target->playing = true;
  }
  target->targetWeight = 1.0f;
  // Rates are measured from the current weights, so all fades finish together even when one
  // interrupts another. With a length of 0.3, a target at 0.4 rises by 2 per second while a clip
  // at 0.6 falls by 2 per second; both arrive after 0.3 seconds. If nothing else plays, the target
  // fades in from the rest pose.
  target->fadeRate = (1.0f - target->weight) / fadeLength;
  for (auto& s : states_) {
    if (&s == target || !s.playing) continue;
    s.targetWeight = 0.0f;
    s.fadeRate = s.weight / fadeLength;
    if (s.weight <= 0.0f) Halt(s);
  }
  ++serial_;
  poseDirty_ = true;
}

void Animation::Stop() {
  // No new pose is requested, so the parts stay where they were last put unless a pose was already
  // owed.
  for (auto& s : states_) Halt(s);
  ++serial_;
}

void Animation::Stop(const std::string& name) {
  if (ClipState* s = Find(name)) {
    Halt(*s);
    ++serial_;
  }
}

bool Animation::IsPlaying(const std::string& name) const {
  const ClipState* s = Find(name);
  return s && s->playing;
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const ClipState& s) { return s.playing; });
}

void Animation::SetSpeed(const std::string& name, float speed) {
  ClipState* s = FindOrLog(name, "SetSpeed");
  if (!s) return;
  // The negated test also turns NaN into 0. A clip at speed 0 still counts as playing and holds
  // its pose.
  if (!(speed >= 0.0f)) {
    LogOnce("speed|" + name, "Animation on " + Describe() + ": clip \"" + name +
                                 "\" was given a negative speed; it stands still instead.");
    speed = 0.0f;
  }
  s->speed = speed;
}

float Animation::GetSpeed(const std::string& name) const {
  const ClipState* s = Find(name);
  return s ? s->speed : 0.0f;
}

float Animation::GetLength(const std::string& name) const {
  const ClipState* s = Find(name);
  return s && s->clip ? s->clip->length : 0.0f;
}

void Animation::SetWrapMode(const std::string& name, WrapMode mode) {
  if (ClipState* s = FindOrLog(name, "SetWrapMode")) s->wrap = mode;
}

float Animation::GetTime(const std::string& name) const {
  const ClipState* s = Find(name);
  return s ? static_cast<float>(s->time) : 0.0f;
}

void Animation::Start() {
  // Having no default clip is normal here, so it is tested first; Play() would log it.
  if (playAutomatically && !clip.empty()) Play(clip);
}

// ---- Frame -------------------------------------------------------------------------------

void Animation::Tick(float deltaTime) {
  // Taken once for the whole frame, so a change made by one clip's receiver also keeps the clips
  // after it from advancing.
  const long long serial = serial_;
  bool moved = false;
  for (size_t i = 0; i < states_.size(); ++i) {
    // Cleared even while paused, so a finished clip adds its last sample in a single frame.
    states_[i].endedThisFrame = false;
    if (!states_[i].playing || deltaTime <= 0.0f) continue;
    moved = true;
    if (!AdvanceClip(states_[i], deltaTime, serial)) break;
  }
  // A receiver may have disabled or destroyed this component during the loop.
  if (!IsAlive() || !isActiveAndEnabled()) return;
  if ((moved || poseDirty_) && AnimationModule::posesEnabled()) {
    if (ShouldPose()) {
      Pose();
      poseDirty_ = false;
    } else {
      poseDirty_ = true;  // posed the moment it is seen again
    }
  }
}

// Moves one clip forward and returns false when the caller must stop, because s may no longer be
// valid. With a length of 2.0, a once clip at 1.9 advanced by 0.2 is cut to 2.0 and ends, and its
// events between 0.95 and 1.0 are still raised first.
bool Animation::AdvanceClip(ClipState& s, double seconds, long long serial) {
  const double length = ClipLength(s.clip.get());
  const WrapMode wrap = EffectiveWrap(s);
  const double from = s.time;
  double to = from + seconds * s.speed;
  const bool ends = wrap == WrapMode::kOnce && to >= length;
  if (ends) to = length;
  const bool fresh = s.fresh;
  // Stored before the events are raised, so a receiver that asks for the time gets the new one,
  // and a restart it makes is not overwritten.
  s.time = to;
  s.fresh = false;
  if (s.weight != s.targetWeight) {
    // Fades run on game time, not on the clip's speed, and the clamp keeps a long frame from
    // overshooting the target.
    const float step = s.fadeRate * static_cast<float>(seconds);
    s.weight = s.targetWeight > s.weight ? std::min(s.targetWeight, s.weight + step)
                                         : std::max(s.targetWeight, s.weight - step);
  }

  if (s.clip && !s.clip->events.empty()) {
    // A receiver may change the clip list, which s lives in: stop touching it then.
    if (!RaiseEventsBetween(s.clip, wrap == WrapMode::kLoop, from / length, to / length, fresh,
                            serial, serial_))
      return false;
  }

  if (ends) {
    // Halt zeroes the weight, so it is saved first; Pose needs it to show the clip's last moment
    // at the right strength.
    const float w = s.weight;
    Halt(s);
    s.endedThisFrame = true;
    s.finalWeight = w;
  } else if (s.targetWeight <= 0.0f && s.weight <= 0.0f) {
    Halt(s);
  }
  return true;
}

void Animation::Pose() {
  BeginPose();
  for (const auto& s : states_) {
    if (!s.clip) continue;
    const double length = ClipLength(s.clip.get());
    if (s.playing) {
      // A looping clip wraps: time 5.0 in a clip of length 2.0 samples 1.0. For the other modes
      // the time stops at the length, which holds the last pose of a clamped clip while its own
      // time runs on.
      double t = EffectiveWrap(s) == WrapMode::kLoop ? std::fmod(s.time, length)
                                                     : std::min(s.time, length);
      AddToPose(*s.clip, t, s.weight);
    } else if (s.endedThisFrame) {
      AddToPose(*s.clip, length, s.finalWeight);
    }
  }
  ApplyPose();
}

}  // namespace platform
