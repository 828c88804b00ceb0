#pragma once

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorGraph.h"
#include "platform/core/GameObject.h"
#include "progress/Constants.h"

// The animation of the nine enemy kinds: per kind, a state machine and the clips that move the
// parts of its EnemyModels model (offsets from the parts' rest poses, read off the model).
//
// Parameters: the triggers "Idle", "Run" and "Attack"; "Swim" for the kinds that swim (the
// spider and the clan member); "Dead" for the kinds that fall dead (spider, rhino beetle,
// scorpion, clan member, Moonpixy). The others (plant monster, bee, dragonfly, ant) burst into
// their die effect instead, so they have no "Dead" and no dying clip.
//
// States: "Idle", "Run", "Attack", "Swim" loop; "Dead" plays once and holds its last pose.
// "Idle" and "Dead" are reached from every state, "Run", "Attack" and "Swim" from every living
// one; a dead enemy leaves "Dead" only for "Idle", as a pooled enemy does when it comes back.
// A trigger for the state that is playing starts it again, so no trigger is left waiting to
// fire later; what is asked of a dead enemy waits, but the pool switches a dead enemy off
// before it comes back, and that forgets it. When "Idle" and another trigger come in the same
// frame, "Idle" goes first and the other follows, so an enemy that is put to rest and set going at
// once ends up going.
//
// Every living state of a kind lasts the kind's beat. An enemy times its bites (every half
// beat) from the length of whatever state it is in when it starts to bite, and a thrower its
// throws likewise, so the rhythm holds whichever state that is. The attack strikes twice in a
// beat, landing just before each half is over, when the bite comes.
class EnemyAnimator {
 public:
  using Kind = Constants::EnemyType;

  // Seconds of every living state of the kind; the attack is one beat.
  static float Beat(Kind kind);
  static bool HasDead(Kind kind);
  static bool Swims(Kind kind);
  // Seconds the dying clip plays; 0 for kinds without "Dead".
  static float DeadLength(Kind kind);

  // Shared by every enemy of the kind; built on first use from `model`, which EnemyModels has
  // built for that kind (every model of a kind stands in the same rest pose, whatever its
  // size or colour).
  static std::shared_ptr<const platform::AnimatorGraph> Graph(Kind kind,
                                                              const platform::GameObject& model);

  // Adds an Animator with the kind's graph to the model object.
  static platform::Animator* Attach(Kind kind, platform::GameObject* model);
};
