#pragma once

#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/anim/AnimatedComponent.h"
#include "platform/anim/AnimatorGraph.h"
#include "platform/anim/AnimatorStateInfo.h"

namespace platform {

// Plays an animator graph on its object: parameters drive transitions between states, the
// current state's clip poses the model's parts (cross-fading on transitions) and its events
// reach the object's components as messages. Advanced by the animation module after every
// Update. One layer, layer 0.
//
// Parameters are set by name; an unknown name or a wrong type writes one log line per graph
// and name, and is otherwise ignored. Triggers stay set until a transition uses them or they
// are reset. While a cross-fade runs no other transition is taken; the state being left is
// still the current state and keeps raising its events until the fade ends.
class Animator : public AnimatedComponent {
 public:
  Animator() = default;
  explicit Animator(AnimatorGraph graph);
  explicit Animator(std::shared_ptr<const AnimatorGraph> graph);

  // Starts over in the graph's default state with every parameter at its default.
  void SetGraph(AnimatorGraph graph);
  void SetGraph(std::shared_ptr<const AnimatorGraph> graph);
  const AnimatorGraph* graph() const { return graph_.get(); }

  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  // Also sets, clears and reads triggers.
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);

  bool HasParameter(const std::string& name) const;
  bool HasParameter(const std::string& name, AnimatorParameterType type) const;
  // The graph's parameters, in the graph's order; empty without a graph.
  const std::vector<AnimatorGraph::Parameter>& parameters() const;

  // During a cross-fade the current state is the one being left; the next is the one entered.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  const std::string& GetCurrentStateName() const;
  bool HasState(const std::string& state) const;

  // Jumps to the state at once, ending any cross-fade. Without a time, a state that is already
  // playing carries on; with one, it starts from that normalised time.
  void Play(const std::string& state, int layer = -1,
            float normalizedTime = -std::numeric_limits<float>::infinity());

  float speed = 1.0f;  // multiplies the game time the animator advances by
  // When false, an animator that is disabled (or whose object is deactivated) starts over in
  // the default state, with default parameters, when it runs again.
  bool keepAnimatorStateOnDisable = false;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void Tick(float deltaTime) override;

 private:
  struct ResolvedState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    double clipLength = 1.0;
    float speed = 1.0f;
    bool loop = false;
    std::vector<int> transitions;  // leaving this state, in the graph's order
  };
  struct ResolvedCondition {
    AnimatorConditionMode mode;
    int parameter;
    float threshold;
  };
  struct ResolvedTransition {
    bool fromAnyState = false;
    int to = -1;
    std::vector<ResolvedCondition> conditions;
    bool hasExitTime = false;
    double exitTime = 1.0;
    double duration = 0.0;
    bool canTransitionToSelf = true;
  };
  struct Value {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  struct Playhead {
    int state = -1;
    double normalized = 0.0;
    bool fresh = true;  // events at the very start still fire on its first advance
  };

  void Resolve();
  void ResetToDefaults();
  int ParameterFor(const std::string& name, const char* operation) const;
  bool TypeMismatch(int index, bool ok, const char* operation) const;
  AnimatorStateInfo InfoFor(const Playhead& playhead) const;
  double Rate(int state) const;  // normalised time per second

  void Advance(double seconds);
  bool MovePlayhead(Playhead& playhead, double normalized, long long serial);
  bool TryTransitions(double before, double after);
  bool ConditionsHold(const ResolvedTransition& t) const;
  bool Blocked(const ResolvedTransition& t) const;
  bool ExitReached(const ResolvedTransition& t, double before, double after) const;
  double NextExitPoint() const;
  void StartTransition(const ResolvedTransition& t);
  void Pose();

  std::shared_ptr<const AnimatorGraph> graph_;
  std::vector<ResolvedState> states_;
  std::vector<ResolvedTransition> transitions_;
  std::vector<int> anyStateTransitions_;
  std::unordered_map<std::string, int> parameterIndex_;
  std::unordered_map<std::string, int> stateIndex_;
  std::vector<Value> values_;
  int defaultState_ = -1;

  Playhead current_;
  Playhead next_;
  bool inTransition_ = false;
  double fadeElapsed_ = 0.0;
  double fadeDuration_ = 0.0;
  long long serial_ = 0;  // changes whenever the state is set from outside
  bool poseDirty_ = true;
  bool wasDisabled_ = false;
};

}  // namespace platform
