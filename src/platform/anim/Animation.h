#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatedComponent.h"

namespace platform {

// How a clip of the legacy clip list behaves at its end.
enum class WrapMode {
  kDefault,       // the component's wrapMode, and for that the clip's own loop flag
  kOnce,          // stops at the end
  kLoop,          // starts over
  kClampForever,  // holds the last pose and counts as playing until stopped
};

// The legacy clip list: named clips played, cross-faded and stopped by name, each with its own
// speed and wrap mode. Advanced by the animation module after every Update, like the animator;
// poses the parts the same way and raises the clips' events as messages.
class Animation : public AnimatedComponent {
 public:
  Animation() = default;

  // Adds the clip under its own name (or newName); a clip of the same name is replaced.
  void AddClip(std::shared_ptr<const AnimationClip> clip);
  void AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& newName);
  void RemoveClip(const std::string& name);
  int GetClipCount() const { return static_cast<int>(states_.size()); }
  // Clip names in the order they were added.
  std::vector<std::string> clipNames() const;
  std::shared_ptr<const AnimationClip> GetClip(const std::string& name) const;
  bool HasClip(const std::string& name) const { return Find(name) != nullptr; }

  // Stops every other clip at once. A clip already playing carries on from where it is; a
  // stopped one starts from its beginning. False when there is no such clip.
  bool Play(const std::string& name);
  bool Play();  // the default clip
  // Fades the clip in over fadeLength seconds while every other playing clip fades out.
  void CrossFade(const std::string& name, float fadeLength = 0.3f);
  void Stop();
  void Stop(const std::string& name);
  bool IsPlaying(const std::string& name) const;
  bool isPlaying() const;

  // Playback speed of one clip (1 is the clip's own pace; negative speeds count as 0).
  void SetSpeed(const std::string& name, float speed);
  float GetSpeed(const std::string& name) const;
  // The clip's own length in seconds, whatever its speed; 0 for an unknown name.
  float GetLength(const std::string& name) const;
  void SetWrapMode(const std::string& name, WrapMode mode);
  // Seconds into the clip (grows past the length for looping and clamped clips).
  float GetTime(const std::string& name) const;

  // The clip Play() plays, and that plays on start when playAutomatically is set.
  std::string clip;
  bool playAutomatically = true;
  WrapMode wrapMode = WrapMode::kDefault;

  void Start() override;

 protected:
  void Tick(float deltaTime) override;

 private:
  struct ClipState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
    WrapMode wrap = WrapMode::kDefault;
    double time = 0.0;  // seconds of clip time
    bool playing = false;
    bool fresh = true;
    float weight = 0.0f;
    float targetWeight = 0.0f;
    float fadeRate = 0.0f;        // weight per second toward the target
    bool endedThisFrame = false;  // a once clip that ran out: posed at its end one last time
    float finalWeight = 0.0f;
  };

  ClipState* Find(const std::string& name);
  const ClipState* Find(const std::string& name) const;
  ClipState* FindOrLog(const std::string& name, const char* operation);
  WrapMode EffectiveWrap(const ClipState& s) const;
  static void Halt(ClipState& s);
  bool AdvanceClip(ClipState& s, double seconds, long long serial);
  void Pose();

  std::vector<ClipState> states_;
  long long serial_ = 0;  // changes whenever play is changed from outside
  bool poseDirty_ = false;
};

}  // namespace platform
