#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace platform {

enum class AnimatorParameterType { kFloat, kInt, kBool, kTrigger };

// How a transition condition compares its parameter with its threshold.
enum class AnimatorConditionMode {
  kIf,         // bool true, or trigger set
  kIfNot,      // bool false
  kGreater,    // float or int, strictly
  kLess,       // float or int, strictly
  kEquals,     // int
  kNotEquals,  // int
};

// The data of a state machine: parameters, states, a default state and transitions. Content
// writes one per creature kind as C++; animators share it through std::shared_ptr.
// References returned by the Add operations stay valid until the next Add of the same kind.
class AnimatorGraph {
 public:
  struct Parameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::kFloat;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
  };

  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // none: an empty state one second long
    float speed = 1.0f;                         // the state lasts clip length / speed
    std::optional<bool> loop;                   // unset: the clip's own loop flag
  };

  struct Condition {
    AnimatorConditionMode mode = AnimatorConditionMode::kIf;
    std::string parameter;
    float threshold = 0.0f;
  };

  struct Transition {
    bool fromAnyState = false;
    std::string from;  // the source state, unless fromAnyState
    std::string to;
    std::vector<Condition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1.0f;   // normalised time of the source state
    float duration = 0.25f;  // seconds of cross-fade; 0 switches at once
    // Any-state transitions only: whether one may restart the state it leads to.
    bool canTransitionToSelf = true;

    Transition& When(AnimatorConditionMode mode, std::string parameter, float threshold = 0.0f);
    Transition& If(std::string parameter) { return When(AnimatorConditionMode::kIf, parameter); }
    Transition& IfNot(std::string parameter) {
      return When(AnimatorConditionMode::kIfNot, parameter);
    }
    Transition& Greater(std::string parameter, float threshold) {
      return When(AnimatorConditionMode::kGreater, parameter, threshold);
    }
    Transition& Less(std::string parameter, float threshold) {
      return When(AnimatorConditionMode::kLess, parameter, threshold);
    }
    Transition& Equals(std::string parameter, int value) {
      return When(AnimatorConditionMode::kEquals, parameter, static_cast<float>(value));
    }
    Transition& NotEquals(std::string parameter, int value) {
      return When(AnimatorConditionMode::kNotEquals, parameter, static_cast<float>(value));
    }
    Transition& ExitTime(float normalizedTime);
    Transition& Duration(float seconds);
    Transition& CanTransitionToSelf(bool can);
  };

  AnimatorGraph() = default;
  explicit AnimatorGraph(std::string name) : name(std::move(name)) {}

  AnimatorGraph& AddFloat(std::string parameter, float defaultValue = 0.0f);
  AnimatorGraph& AddInt(std::string parameter, int defaultValue = 0);
  AnimatorGraph& AddBool(std::string parameter, bool defaultValue = false);
  AnimatorGraph& AddTrigger(std::string parameter);

  // The first state added becomes the default state unless one is named.
  State& AddState(std::string state, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
  Transition& AddTransition(std::string from, std::string to);
  Transition& AddAnyStateTransition(std::string to);

  const Parameter* FindParameter(const std::string& parameter) const;
  const State* FindState(const std::string& state) const;

  std::string name;  // names the graph in log lines
  std::vector<Parameter> parameters;
  std::vector<State> states;
  std::string defaultState;
  std::vector<Transition> transitions;
};

}  // namespace platform
