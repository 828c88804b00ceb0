/*
 * Fits out two kinds of object with clips: a member's model borrows the seven Moonpixy clips,
 * while a panel figure gets two clips keyed here by widget name. Both attach methods leave an
 * Animation whose clip is "Idle" and whose "Dead" clamps at its end. The figure clips are built on
 * first use and shared by every figure.
 */
#include "content/animators/FamilyClips.h"

#include "content/animators/MoonpixyAnimator.h"

using platform::AnimationClip;
using platform::Vector3;
using Key = AnimationClip::Keyframe;
using P = AnimationClip::Property;

const std::vector<std::string>& FamilyClips::MemberClipNames() {
  static const std::vector<std::string> names = {"Idle",   "Walk",   "Run", "Fly",
                                                 "Attack", "GotHit", "Dead"};
  return names;
}

platform::Animation* FamilyClips::AttachMember(platform::GameObject* model) {
  auto* clips = model->AddComponent<platform::Animation>();
  // Clips are added in list order because they are read by place. A name MoonpixyAnimator has no
  // clip for is skipped, which would move the later ones up a place.
  for (const std::string& name : MemberClipNames())
    if (auto clip = MoonpixyAnimator::Clip(name)) clips->AddClip(clip);
  clips->SetWrapMode("Dead", platform::WrapMode::kClampForever);
  clips->clip = "Idle";
  // Far from every view nothing is posed; the clips still run.
  clips->cullingMode = platform::AnimatedComponent::CullingMode::kCullUpdateTransforms;
  return clips;
}

std::shared_ptr<const AnimationClip> FamilyClips::FigureIdle() {
  static const std::shared_ptr<const AnimationClip> clip = [] {
    // Two wing beats, narrowest at 0.22 and 0.67 s, fit one 0.9 s bob. Each curve ends on its
    // first value, so the loop closes without a jump.
    AnimationClip c("Idle", 0.9f, true);
    for (const char* wing : {"wingL", "wingR"})
      c.AddCurve(wing, P::kLocalScale,
                 {{0.0f, {1, 1, 1}},
                  {0.22f, {0.72f, 1.08f, 1}},
                  {0.45f, {1, 1, 1}},
                  {0.67f, {0.72f, 1.08f, 1}},
                  {0.9f, {1, 1, 1}}},
                 true);
    for (const char* part : {"body", "head", "eyeL", "eyeR", "crown", "abdomen"})
      c.AddCurve(part, P::kLocalPosition,
                 {{0.0f, {0, 0, 0}}, {0.45f, {0, 3, 0}}, {0.9f, {0, 0, 0}}}, true);
    return std::make_shared<const AnimationClip>(std::move(c));
  }();
  return clip;
}

std::shared_ptr<const AnimationClip> FamilyClips::FigureDead() {
  static const std::shared_ptr<const AnimationClip> clip = [] {
    // The wings are folded by 0.6 s while the rest sinks until 1 s. The head parts drop 34 units
    // and the body 24, so the head ends 10 units lower against it.
    AnimationClip c("Dead", 1.0f, false);
    for (const char* wing : {"wingL", "wingR"}) {
      c.AddCurve(wing, P::kLocalScale, {{0.0f, {1, 1, 1}}, {0.6f, {0.9f, 0.3f, 1}}}, true);
      c.AddCurve(wing, P::kLocalPosition, {{0.0f, {0, 0, 0}}, {0.6f, {0, -22, 0}}}, true);
    }
    for (const char* part : {"head", "eyeL", "eyeR", "crown"})
      c.AddCurve(part, P::kLocalPosition, {{0.0f, {0, 0, 0}}, {1.0f, {0, -34, 0}}}, true);
    c.AddCurve("body", P::kLocalPosition, {{0.0f, {0, 0, 0}}, {1.0f, {0, -24, 0}}}, true);
    c.AddCurve("body", P::kLocalScale, {{0.0f, {1, 1, 1}}, {1.0f, {1.15f, 0.7f, 1}}}, true);
    c.AddCurve("abdomen", P::kLocalPosition, {{0.0f, {0, 0, 0}}, {1.0f, {0, -12, 0}}}, true);
    return std::make_shared<const AnimationClip>(std::move(c));
  }();
  return clip;
}

platform::Animation* FamilyClips::AttachFigure(platform::GameObject* figure) {
  auto* clips = figure->AddComponent<platform::Animation>();
  clips->AddClip(FigureIdle());
  clips->AddClip(FigureDead());
  clips->SetWrapMode("Dead", platform::WrapMode::kClampForever);
  clips->clip = "Idle";
  // The panel says which to play, the moment it shows the figure.
  clips->playAutomatically = false;
  return clips;
}
