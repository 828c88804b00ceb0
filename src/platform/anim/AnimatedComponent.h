#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace platform {

class Renderer;
class VisibilityGroup;

// What the animator and the legacy clip list share: a place in the animation module's order,
// the binding of clip curves to the parts of the model, blended posing, and raising clip events
// as messages to the components of the object.
class AnimatedComponent : public Component {
 public:
  // Whether an unseen model is still posed. Culled: while no renderer of the model (on this
  // object or below it) was seen by a camera at the end of the last frame, states, times and
  // events run on but the parts are not moved; the first frame it is seen again poses it.
  enum class CullingMode { kAlwaysAnimate, kCullUpdateTransforms };

  AnimatedComponent();

  CullingMode cullingMode = CullingMode::kAlwaysAnimate;

  // Driven by the animation module after every Update, not by the engine's per-frame entries.
  bool WantsUpdate() const override { return false; }
  void Awake() override;

  // Puts the parts back where they stood when first posed and finds them afresh by path, for a
  // model whose parts were rebuilt.
  void Rebind();

  long long creationSequence() const { return sequence_; }

 protected:
  friend class AnimationModule;

  // One frame of game time (already 0 while paused).
  virtual void Tick(float deltaTime) = 0;

  // Length used for normalised time; clips without a positive length count as one second.
  static double ClipLength(const AnimationClip* clip);

  // A blended pose is built from weighted clip samples, then written to the parts. Parts that a
  // bound clip animates but no sample covers return to where they stood when first bound.
  void BeginPose();
  void AddToPose(const AnimationClip& clip, double clipTime, float weight);
  void ApplyPose();
  // Drops the bindings of every clip (new graph or clip list); the parts keep their rest pose.
  void ForgetClipBindings();

  struct DueEvent {
    double at;  // normalised position
    const AnimationClip::Event* event;
  };
  // Appends, ordered by position, the events of clip whose normalised positions lie in
  // (from, to] — [from, to] when includeFrom — counting every pass of a looping clip.
  static void CollectEvents(const AnimationClip* clip, bool loop, double from, double to,
                            bool includeFrom, std::vector<DueEvent>& out);
  // Sends the event to the object's components. False when this component stopped running
  // meanwhile (the object was deactivated, or the component disabled).
  bool RaiseEvent(const AnimationClip& clip, const AnimationClip::Event& event);
  // Collects the due events of one advance and raises them in order; false as RaiseEvent.
  // Reuses one list per component, so a frame that raises events allocates nothing.
  bool RaiseEventsBetween(const std::shared_ptr<const AnimationClip>& clip, bool loop, double from,
                          double to, bool includeFrom, long long serial,
                          const long long& currentSerial);

  // Whether this frame's pose is worth writing to the parts (see cullingMode).
  bool ShouldPose();

  void LogOnce(const std::string& key, const std::string& line) const;
  // "Animator on \"player/model\"", for log lines.
  std::string Describe() const;

 private:
  enum : unsigned { kPositionBit = 1, kRotationBit = 2, kScaleBit = 4 };
  struct Target {
    Handle<Transform> transform;
    Transform* raw = nullptr;  // identity only, for finding the target again
    Vector3 restPosition{0.0f};
    Quaternion restRotation{1, 0, 0, 0};
    Vector3 restScale{1.0f};
    unsigned animated = 0;
  };
  struct Accumulator {
    Vector3 position{0.0f};
    float positionWeight = 0.0f;
    glm::vec4 rotation{0.0f};
    float rotationWeight = 0.0f;
    Vector3 scale{0.0f};
    float scaleWeight = 0.0f;
  };

  const std::vector<int>& BindingFor(const AnimationClip& clip);
  int TargetFor(Transform* part);
  Transform* ResolvePath(const std::string& path) const;

  long long sequence_;
  std::vector<Target> targets_;
  std::unordered_map<const AnimationClip*, std::vector<int>> bindings_;  // curve -> target
  std::vector<Accumulator> pose_;
  std::vector<DueEvent> due_;
  // The model's renderers, found the first time the culling asks.
  std::vector<Handle<Renderer>> cullRenderers_;
  Handle<VisibilityGroup> cullGroup_;  // the group that judges the model, when there is one
  bool cullRenderersFound_ = false;
};

}  // namespace platform
