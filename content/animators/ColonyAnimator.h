#pragma once

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorGraph.h"
#include "platform/core/GameObject.h"

// The animation of the colony's members, on models that ColonyModels builds (the creature's
// parts, so the creature's clips move them).
//
// Parameters: the triggers "Idle", "Run", "Attack" and "Eat".
// States: "Idle" (the creature's rest), "Run" (its low fast flight: members fly low as they
// go), "Attack" (the creature's bite, looping while a soldier keeps at its enemy) and "Eat" (the
// King bends down to the food and chews, then returns to "Idle" by itself). "Idle" is reached
// from every state and goes first when another trigger comes in the same frame, so a member put
// to rest and set going at once ends up going. A trigger for the state that plays restarts it.
class ColonyAnimator {
 public:
  // Seconds the "Eat" state plays before it settles into "Idle".
  static constexpr float kEatLength = 1.6f;

  // Shared by every member; built on first use from `model`, a ColonyModels model (every kind
  // stands in the same rest pose, whatever its size).
  static std::shared_ptr<const platform::AnimatorGraph> Graph(const platform::GameObject& model);

  // Adds an Animator with the graph to the model object.
  static platform::Animator* Attach(platform::GameObject* model);
};
