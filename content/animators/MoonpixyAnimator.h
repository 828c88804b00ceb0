#pragma once

#include <memory>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorGraph.h"
#include "platform/core/GameObject.h"

// The Moonpixy's animation: clips for the parts of MoonpixyModel and the state machine the
// creature drives.
//
// Parameters: floats "SpeedX" (turning) and "SpeedY" (forward input); triggers "InAir",
// "Idle", "Attack", "GotHit" and "Dead".
// States: "Idle", "Walk", "Run" (flying low and fast), "Fly" (in the air), "Attack", "GotHit"
// and "Dead". On the ground the floats choose, with the creature's own thresholds: idle while
// |SpeedY| < 1 and |SpeedX| < 1; otherwise walk while 0 < SpeedY < 4; otherwise run. "InAir"
// means the creature is off the ground: it flies, whatever the floats say, until "Idle" says
// it has landed. "Attack" and "GotHit" start their states from every living state and return
// to "Idle" when they have played; "Dead" is final. The attack raises "Throw" half-way (the
// blow, the fireball, the lightning) and "AttackComplete" near its end.
class MoonpixyAnimator {
 public:
  static constexpr float kWalkThreshold = 1.0f;
  static constexpr float kRunThreshold = 4.0f;
  static constexpr float kAttackLength = 0.8f;
  static constexpr float kThrowTime = 0.4f;
  static constexpr float kAttackCompleteTime = 0.72f;

  // Shared by every Moonpixy; built on first use.
  static std::shared_ptr<const platform::AnimatorGraph> Graph();
  // The clip of a state ("Idle", "Walk", ...); none for an unknown name.
  static std::shared_ptr<const platform::AnimationClip> Clip(const std::string& state);

  // Adds an Animator with the graph to the model object built by MoonpixyModel; the events
  // reach the components of that object.
  static platform::Animator* Attach(platform::GameObject* model);
};
