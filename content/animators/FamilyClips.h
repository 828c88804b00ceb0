#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/GameObject.h"

// The family's clip lists.
//
// A member in the world plays the Moonpixy's own clips (its model has the creature's parts), in
// the order the member reads them by place: 0 "Idle", 1 "Walk", 2 "Run", 3 "Fly", 4 "Attack",
// 5 "GotHit", 6 "Dead". "Dead" holds its last pose.
//
// A mate's figure on the family panel is drawn from widgets named by part: "wingL", "wingR",
// "abdomen", "body", "head", "eyeL", "eyeR", "crown". Its clips move and scale them, in
// reference units: "Idle" flutters the wings and bobs the body; "Dead" folds the wings and lets
// the figure sink, and holds there.
class FamilyClips {
 public:
  static const std::vector<std::string>& MemberClipNames();
  static platform::Animation* AttachMember(platform::GameObject* model);

  static std::shared_ptr<const platform::AnimationClip> FigureIdle();
  static std::shared_ptr<const platform::AnimationClip> FigureDead();
  static platform::Animation* AttachFigure(platform::GameObject* figure);
};
