/*
 * Builds the data of an animation state machine by chained calls and finds its parts again by
 * name. Adding a parameter returns the graph, so more can follow in one chain; adding a state or
 * transition returns the new element, so the caller can go on to set it up. Names are stored as
 * given, with no check for duplicates or for states and parameters that do not exist.
 */
#include "platform/anim/AnimatorGraph.h"

namespace platform {

AnimatorGraph::Transition& AnimatorGraph::Transition::When(AnimatorConditionMode mode,
                                                           std::string parameter, float threshold) {
  conditions.push_back(Condition{mode, std::move(parameter), threshold});
  return *this;
}

// The flag goes with the value because exitTime already holds 1.0 by default, so the number alone
// cannot show that an exit time was asked for.
AnimatorGraph::Transition& AnimatorGraph::Transition::ExitTime(float normalizedTime) {
  hasExitTime = true;
  exitTime = normalizedTime;
  return *this;
}

AnimatorGraph::Transition& AnimatorGraph::Transition::Duration(float seconds) {
  duration = seconds;
  return *this;
}

AnimatorGraph::Transition& AnimatorGraph::Transition::CanTransitionToSelf(bool can) {
  canTransitionToSelf = can;
  return *this;
}

AnimatorGraph& AnimatorGraph::AddFloat(std::string parameter, float defaultValue) {
  Parameter p;
  p.name = std::move(parameter);
  p.type = AnimatorParameterType::kFloat;
  p.defaultFloat = defaultValue;
  parameters.push_back(std::move(p));
  return *this;
}

AnimatorGraph& AnimatorGraph::AddInt(std::string parameter, int defaultValue) {
  Parameter p;
  p.name = std::move(parameter);
  p.type = AnimatorParameterType::kInt;
  p.defaultInt = defaultValue;
  parameters.push_back(std::move(p));
  return *this;
}

AnimatorGraph& AnimatorGraph::AddBool(std::string parameter, bool defaultValue) {
  Parameter p;
  p.name = std::move(parameter);
  p.type = AnimatorParameterType::kBool;
  p.defaultBool = defaultValue;
  parameters.push_back(std::move(p));
  return *this;
}

AnimatorGraph& AnimatorGraph::AddTrigger(std::string parameter) {
  Parameter p;
  p.name = std::move(parameter);
  p.type = AnimatorParameterType::kTrigger;
  parameters.push_back(std::move(p));
  return *this;
}

AnimatorGraph::State& AnimatorGraph::AddState(std::string state,
                                              std::shared_ptr<const AnimationClip> clip,
                                              float speed) {
  // Must run before the next line, which moves the name away. A defaultState set earlier is kept.
  if (defaultState.empty()) defaultState = state;
  states.push_back(State{std::move(state), std::move(clip), speed, std::nullopt});
  return states.back();
}

AnimatorGraph::Transition& AnimatorGraph::AddTransition(std::string from, std::string to) {
  Transition t;
  t.from = std::move(from);
  t.to = std::move(to);
  transitions.push_back(std::move(t));
  return transitions.back();
}

AnimatorGraph::Transition& AnimatorGraph::AddAnyStateTransition(std::string to) {
  Transition t;
  // from stays empty, so this flag is what tells the transition from an ordinary one.
  t.fromAnyState = true;
  t.to = std::move(to);
  transitions.push_back(std::move(t));
  return transitions.back();
}

// Scans in the order of adding, so the first of two equal names wins. The pointer leads into the
// vector and dangles once a later Add makes it reallocate.
const AnimatorGraph::Parameter* AnimatorGraph::FindParameter(const std::string& parameter) const {
  for (const auto& p : parameters)
    if (p.name == parameter) return &p;
  return nullptr;
}

const AnimatorGraph::State* AnimatorGraph::FindState(const std::string& state) const {
  for (const auto& s : states)
    if (s.name == state) return &s;
  return nullptr;
}

}  // namespace platform
