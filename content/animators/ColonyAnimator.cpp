#include "content/animators/ColonyAnimator.h"

#include <cassert>
#include <string>
#include <utility>
#include <vector>

#include "content/animators/MoonpixyAnimator.h"
#include "content/models/MoonpixyModel.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Transform.h"

using platform::AnimationClip;
using platform::AnimatorGraph;
using platform::GameObject;
using platform::Transform;
using platform::Vector3;
namespace math = platform::math;
using P = AnimationClip::Property;
using Clip = std::shared_ptr<const AnimationClip>;

namespace {

struct Key {
  float time;
  Vector3 offset;  // from the part's rest pose
};

// Writes a curve as offsets from the pose the part has on the model as built.
void Offsets(AnimationClip& clip, const Transform* model, const std::string& path, P property,
             const std::vector<Key>& keys) {
  const Transform* part = model->Find(path);
  assert(part && "the model has no part at this path");
  if (!part) return;
  const Vector3 base =
      property == P::kLocalPosition ? part->localPosition() : math::ToEuler(part->localRotation());
  std::vector<AnimationClip::Keyframe> frames;
  for (const Key& k : keys) frames.push_back({k.time, base + k.offset});
  clip.AddCurve(path, property, std::move(frames), true);
}

// The creature's clip under another name and loop flag, without its events: the creature's
// attack tells the creature when to strike, and nobody on a member listens.
Clip Borrow(const std::string& state, bool loop) {
  const Clip source = MoonpixyAnimator::Clip(state);
  assert(source && "the creature has no clip of this name");
  AnimationClip c(state, source->length, loop);
  for (const AnimationClip::Curve& curve : source->curves)
    c.AddCurve(curve.path, curve.property, curve.keys, curve.smooth);
  return std::make_shared<const AnimationClip>(std::move(c));
}

// Bends forward and down to the food at its feet, chews four times with its mandibles working
// and its antennae twitching, and straightens up again.
Clip Eat(const Transform* m) {
  const float T = ColonyAnimator::kEatLength;
  AnimationClip c("Eat", T, false);
  const Vector3 O(0.0f);
  Offsets(c, m, "body", P::kLocalEulerAngles,
          {{0, O}, {0.25f, {14, 0, 0}}, {1.3f, {14, 0, 0}}, {T, O}});
  Offsets(c, m, "body", P::kLocalPosition,
          {{0, O}, {0.25f, {0, -0.06f, 0.02f}}, {1.3f, {0, -0.06f, 0.02f}}, {T, O}});
  std::vector<Key> nods = {{0, O}};
  std::vector<Key> chew = {{0, O}};
  for (int i = 0; i < 4; ++i) {
    const float at = 0.3f + 0.25f * static_cast<float>(i);
    nods.push_back({at, {28, 0, 0}});
    nods.push_back({at + 0.12f, {20, 0, 0}});
    chew.push_back({at, {0, 0, 0}});
    chew.push_back({at + 0.12f, {0, 0, 22}});
  }
  nods.push_back({T, O});
  chew.push_back({T, O});
  Offsets(c, m, "body/head", P::kLocalEulerAngles, nods);
  for (const char* side : {"L", "R"}) {
    std::vector<Key> jaw = chew;
    if (std::string(side) == "R")
      for (Key& k : jaw) k.offset.z = -k.offset.z;
    Offsets(c, m, std::string("body/head/mouth/mandible") + side, P::kLocalEulerAngles, jaw);
    Offsets(c, m, std::string("body/head/antenna") + side, P::kLocalEulerAngles,
            {{0, O}, {0.5f, {-10, 0, 0}}, {0.8f, {-2, 0, 0}}, {1.1f, {-10, 0, 0}}, {T, O}});
  }
  Offsets(c, m, "body/abdomen", P::kLocalEulerAngles,
          {{0, O}, {0.25f, {-8, 0, 0}}, {1.3f, {-8, 0, 0}}, {T, O}});
  return std::make_shared<const AnimationClip>(std::move(c));
}

std::shared_ptr<const AnimatorGraph> MakeGraph(const Transform* model) {
  AnimatorGraph g("Colony member");
  for (const char* t : {"Idle", "Run", "Attack", "Eat"}) g.AddTrigger(t);
  g.AddState("Idle", Borrow("Idle", true));
  g.AddState("Run", Borrow("Run", true));
  g.AddState("Attack", Borrow("Attack", true));
  g.AddState("Eat", Eat(model));
  g.defaultState = "Idle";

  // "Idle" comes first, so that one arriving with another trigger gives way to it next frame.
  g.AddAnyStateTransition("Idle").If("Idle").Duration(0.2f);
  g.AddAnyStateTransition("Run").If("Run").Duration(0.15f);
  g.AddAnyStateTransition("Attack").If("Attack").Duration(0.08f);
  g.AddAnyStateTransition("Eat").If("Eat").Duration(0.15f);
  g.AddTransition("Eat", "Idle").ExitTime(1.0f).Duration(0.2f);
  return std::make_shared<const AnimatorGraph>(std::move(g));
}

}  // namespace

std::shared_ptr<const AnimatorGraph> ColonyAnimator::Graph(const GameObject& model) {
  static const std::shared_ptr<const AnimatorGraph> graph = MakeGraph(model.transform());
  return graph;
}

platform::Animator* ColonyAnimator::Attach(GameObject* model) {
  return model->AddComponent<platform::Animator>(Graph(*model));
}
