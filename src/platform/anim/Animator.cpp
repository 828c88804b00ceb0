/*
 * Runs a state machine over an animator graph and poses the model from the result. Resolve turns
 * the graph's names into indices once, and ResetToDefaults then fills the parameter values and
 * places the playhead; the later steps work on those tables. Each Tick lets Advance move the
 * playheads in sub-steps, raising clip events and trying transitions along the way, and then Pose
 * blends the clips at the times reached. Because an event's receiver may call Play or SetGraph,
 * serial_ changes with each such call and Advance passes its starting value along with every move.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationModule.h"

namespace platform {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Slack for sums of doubles: a fade end or an exit time counts as reached when it is missed by no
// more than this.
constexpr double kEpsilon = 1e-9;
// Bounds the work of one frame when transitions chain without taking time.
constexpr int kMaxStepsPerFrame = 64;

const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::kFloat:
      return "float";
    case AnimatorParameterType::kInt:
      return "int";
    case AnimatorParameterType::kBool:
      return "bool";
    case AnimatorParameterType::kTrigger:
      return "trigger";
  }
  return "?";
}

// ConditionsHold relies on this check: it reads the integer field for kEquals and kNotEquals
// without looking at the type, which works because only integer parameters get through with those
// modes.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::kTrigger:
      return mode == AnimatorConditionMode::kIf;
    case AnimatorParameterType::kBool:
      return mode == AnimatorConditionMode::kIf || mode == AnimatorConditionMode::kIfNot;
    case AnimatorParameterType::kFloat:
      return mode == AnimatorConditionMode::kGreater || mode == AnimatorConditionMode::kLess;
    case AnimatorParameterType::kInt:
      return mode == AnimatorConditionMode::kGreater || mode == AnimatorConditionMode::kLess ||
             mode == AnimatorConditionMode::kEquals || mode == AnimatorConditionMode::kNotEquals;
  }
  return false;
}

// The getters return references, so the empty results they hand out without a state or graph must
// outlive the call.
const std::string kNoName;
const std::vector<AnimatorGraph::Parameter> kNoParameters;

}  // namespace

Animator::Animator(AnimatorGraph graph) { SetGraph(std::move(graph)); }

Animator::Animator(std::shared_ptr<const AnimatorGraph> graph) { SetGraph(std::move(graph)); }

void Animator::SetGraph(AnimatorGraph graph) {
  SetGraph(std::make_shared<const AnimatorGraph>(std::move(graph)));
}

void Animator::SetGraph(std::shared_ptr<const AnimatorGraph> graph) {
  graph_ = std::move(graph);
  ForgetClipBindings();
  // Resolve must come before ResetToDefaults, which starts the playhead in the defaultState_
  // chosen here.
  Resolve();
  ResetToDefaults();
}

// ---- Graph -------------------------------------------------------------------------------

void Animator::Resolve() {
  // Everything is cleared before the null check, so without a graph there are no states and
  // defaultState_ stays -1, on which Tick returns at once.
  states_.clear();
  transitions_.clear();
  anyStateTransitions_.clear();
  parameterIndex_.clear();
  stateIndex_.clear();
  defaultState_ = -1;
  if (!graph_) return;
  const AnimatorGraph& g = *graph_;
  const std::string gname = "Animator graph \"" + g.name + "\"";
  auto complain = [&](const std::string& what) {
    // The key holds the graph's name and the message but nothing of this animator, so animators
    // sharing a graph produce the same key.
    LogOnce("graph|" + g.name + "|" + what, gname + ": " + what);
  };

  for (size_t i = 0; i < g.parameters.size(); ++i) {
    const auto& p = g.parameters[i];
    // emplace leaves an existing entry alone, so the first declaration wins. The duplicate still
    // takes up its index, which keeps these indices in step with g.parameters and values_.
    if (!parameterIndex_.emplace(p.name, static_cast<int>(i)).second)
      complain("parameter \"" + p.name + "\" is declared twice; the first one counts.");
  }

  for (const auto& s : g.states) {
    if (stateIndex_.count(s.name)) {
      complain("state \"" + s.name + "\" is declared twice; the second one is ignored.");
      continue;
    }
    ResolvedState r;
    r.name = s.name;
    r.clip = s.clip;
    r.clipLength = ClipLength(s.clip.get());
    // Written as a negated comparison so that a NaN length is reported as well as zero and
    // negative ones.
    if (s.clip && !(s.clip->length > 0.0f))
      complain("clip \"" + s.clip->name + "\" of state \"" + s.name +
               "\" has no positive length; it counts as one second.");
    r.speed = s.speed;
    // The negated test also catches NaN. A finite negative speed is mirrored, so -2 becomes 2,
    // while NaN and negative infinity become 1.
    if (!(s.speed >= 0.0f)) {
      complain("state \"" + s.name + "\" has a negative speed; it plays forward instead.");
      r.speed = std::isfinite(s.speed) ? -s.speed : 1.0f;
    }
    // A loop setting on the state overrides the clip's own; without either the state does not
    // loop.
    r.loop = s.loop.has_value() ? *s.loop : (s.clip && s.clip->loop);
    stateIndex_.emplace(r.name, static_cast<int>(states_.size()));
    states_.push_back(std::move(r));
  }
  if (states_.empty()) {
    complain("has no states; the animator stands still.");
    return;
  }
  auto def = stateIndex_.find(g.defaultState);
  if (def == stateIndex_.end()) {
    complain("default state \"" + g.defaultState + "\" does not exist; \"" + states_[0].name +
             "\" is used.");
    defaultState_ = 0;
  } else {
    defaultState_ = def->second;
  }

  // Runs after all states are indexed, so a transition may name a state declared anywhere in the
  // graph.
  for (const auto& t : g.transitions) {
    const std::string label =
        "transition " + (t.fromAnyState ? std::string("from any state") : "\"" + t.from + "\"") +
        " to \"" + t.to + "\"";
    auto to = stateIndex_.find(t.to);
    int from = -1;
    if (!t.fromAnyState) {
      auto f = stateIndex_.find(t.from);
      if (f == stateIndex_.end()) {
        complain(label + " leaves an unknown state; it is ignored.");
        continue;
      }
      from = f->second;
    }
    if (to == stateIndex_.end()) {
      complain(label + " leads to an unknown state; it is ignored.");
      continue;
    }
    ResolvedTransition r;
    r.fromAnyState = t.fromAnyState;
    r.to = to->second;
    r.hasExitTime = t.hasExitTime;
    // With 0.0 as the first argument, std::max returns 0.0 for NaN as well as for negative values,
    // so both times end up zero or more.
    r.exitTime = std::max(0.0, static_cast<double>(t.exitTime));
    r.duration = std::max(0.0, static_cast<double>(t.duration));
    r.canTransitionToSelf = t.canTransitionToSelf;
    // One bad condition discards the whole transition. Dropping just the condition would let the
    // transition be taken with fewer demands than the graph states.
    bool ok = true;
    for (const auto& c : t.conditions) {
      auto p = parameterIndex_.find(c.parameter);
      if (p == parameterIndex_.end()) {
        complain(label + " tests the unknown parameter \"" + c.parameter + "\"; it is ignored.");
        ok = false;
        break;
      }
      AnimatorParameterType type = g.parameters[p->second].type;
      if (!ModeFits(c.mode, type)) {
        complain(label + " tests the " + TypeName(type) + " parameter \"" + c.parameter +
                 "\" in a way that does not fit its type; it is ignored.");
        ok = false;
        break;
      }
      r.conditions.push_back({c.mode, p->second, c.threshold});
    }
    if (!ok) continue;
    if (!r.hasExitTime && r.conditions.empty()) {
      // It would be taken on every frame.
      complain(label + " has neither conditions nor an exit time; it is ignored.");
      continue;
    }
    // The index counts accepted transitions, not the graph's, since ignored ones leave no slot in
    // transitions_.
    int index = static_cast<int>(transitions_.size());
    transitions_.push_back(std::move(r));
    if (t.fromAnyState) {
      anyStateTransitions_.push_back(index);
    } else {
      // The order of this list is also the priority: TryTransitions takes the first entry that
      // qualifies.
      states_[from].transitions.push_back(index);
    }
  }
}

void Animator::ResetToDefaults() {
  values_.clear();
  if (graph_) {
    // One value is pushed per declared parameter, in graph order, so an index from parameterIndex_
    // is valid in both graph_->parameters and values_.
    for (const auto& p : graph_->parameters) {
      Value v;
      v.f = p.defaultFloat;
      v.i = p.defaultInt;
      // A trigger starts unset even if its declaration carries a true defaultBool.
      v.b = p.type == AnimatorParameterType::kBool && p.defaultBool;
      values_.push_back(v);
    }
  }
  current_ = Playhead{defaultState_, 0.0, true};
  next_ = Playhead{};
  inTransition_ = false;
  fadeElapsed_ = fadeDuration_ = 0.0;
  // Marks the playheads as replaced, for an Advance that may be running further up the call stack.
  ++serial_;
  poseDirty_ = true;
}

// ---- Parameters --------------------------------------------------------------------------

int Animator::ParameterFor(const std::string& name, const char* operation) const {
  auto it = parameterIndex_.find(name);
  // Without a graph the index is empty and each name ends in -1. The callers test for that first,
  // which is what keeps them from dereferencing a null graph_.
  if (it != parameterIndex_.end()) return it->second;
  const std::string gname = graph_ ? graph_->name : std::string();
  LogOnce("parameter|" + gname + "|" + name, "Animator on " + Describe() + ": graph \"" + gname +
                                                 "\" has no parameter \"" + name + "\"; " +
                                                 operation + " is ignored.");
  return -1;
}

bool Animator::TypeMismatch(int index, bool ok, const char* operation) const {
  if (ok) return false;
  const auto& p = graph_->parameters[index];
  // The operation is part of the key, so a mistaken SetFloat and a mistaken GetFloat on the same
  // parameter are reported separately.
  LogOnce("parameter-type|" + graph_->name + "|" + p.name + "|" + operation,
          "Animator on " + Describe() + ": parameter \"" + p.name + "\" of graph \"" +
              graph_->name + "\" is a " + TypeName(p.type) + "; " + operation + " is ignored.");
  return true;
}

void Animator::SetFloat(const std::string& name, float value) {
  int i = ParameterFor(name, "SetFloat");
  if (i < 0 ||
      TypeMismatch(i, graph_->parameters[i].type == AnimatorParameterType::kFloat, "SetFloat"))
    return;
  values_[i].f = value;
}

float Animator::GetFloat(const std::string& name) const {
  int i = ParameterFor(name, "GetFloat");
  if (i < 0 ||
      TypeMismatch(i, graph_->parameters[i].type == AnimatorParameterType::kFloat, "GetFloat"))
    return 0.0f;
  return values_[i].f;
}

void Animator::SetInteger(const std::string& name, int value) {
  int i = ParameterFor(name, "SetInteger");
  if (i < 0 ||
      TypeMismatch(i, graph_->parameters[i].type == AnimatorParameterType::kInt, "SetInteger"))
    return;
  values_[i].i = value;
}

int Animator::GetInteger(const std::string& name) const {
  int i = ParameterFor(name, "GetInteger");
  if (i < 0 ||
      TypeMismatch(i, graph_->parameters[i].type == AnimatorParameterType::kInt, "GetInteger"))
    return 0;
  return values_[i].i;
}

namespace {
bool IsSwitch(AnimatorParameterType t) {
  return t == AnimatorParameterType::kBool || t == AnimatorParameterType::kTrigger;
}
}  // namespace

void Animator::SetBool(const std::string& name, bool value) {
  int i = ParameterFor(name, "SetBool");
  if (i < 0 || TypeMismatch(i, IsSwitch(graph_->parameters[i].type), "SetBool")) return;
  values_[i].b = value;
}

bool Animator::GetBool(const std::string& name) const {
  int i = ParameterFor(name, "GetBool");
  if (i < 0 || TypeMismatch(i, IsSwitch(graph_->parameters[i].type), "GetBool")) return false;
  return values_[i].b;
}

void Animator::SetTrigger(const std::string& name) {
  int i = ParameterFor(name, "SetTrigger");
  if (i < 0 || TypeMismatch(i, IsSwitch(graph_->parameters[i].type), "SetTrigger")) return;
  values_[i].b = true;
}

void Animator::ResetTrigger(const std::string& name) {
  int i = ParameterFor(name, "ResetTrigger");
  if (i < 0 || TypeMismatch(i, IsSwitch(graph_->parameters[i].type), "ResetTrigger")) return;
  values_[i].b = false;
}

bool Animator::HasParameter(const std::string& name) const {
  return parameterIndex_.count(name) != 0;
}

bool Animator::HasParameter(const std::string& name, AnimatorParameterType type) const {
  auto it = parameterIndex_.find(name);
  return it != parameterIndex_.end() && graph_->parameters[it->second].type == type;
}

const std::vector<AnimatorGraph::Parameter>& Animator::parameters() const {
  return graph_ ? graph_->parameters : kNoParameters;
}

// ---- States ------------------------------------------------------------------------------

double Animator::Rate(int state) const {
  if (state < 0) return 0.0;
  const ResolvedState& s = states_[state];
  // For a clip of 2 seconds at speed 0.5 this is 0.25 clip lengths per second, so one pass takes 4
  // seconds, the length InfoFor reports.
  return s.speed / s.clipLength;
}

AnimatorStateInfo Animator::InfoFor(const Playhead& playhead) const {
  AnimatorStateInfo info;
  if (playhead.state < 0) return info;
  const ResolvedState& s = states_[playhead.state];
  info.name = s.name;
  // A frozen state (speed 0) reports its clip's length rather than an endless one.
  info.length = static_cast<float>(s.speed > 0.0f ? s.clipLength / s.speed : s.clipLength);
  info.normalizedTime = static_cast<float>(playhead.normalized);
  info.speed = s.speed;
  info.loop = s.loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer != 0) {
    LogOnce("layer|" + std::to_string(layer), "Animator on " + Describe() +
                                                  ": there is only layer 0; layer " +
                                                  std::to_string(layer) + " reads as empty.");
    return {};
  }
  return InfoFor(current_);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (layer != 0 || !inTransition_) return {};
  return InfoFor(next_);
}

bool Animator::IsInTransition(int layer) const { return layer == 0 && inTransition_; }

const std::string& Animator::GetCurrentStateName() const {
  return current_.state >= 0 ? states_[current_.state].name : kNoName;
}

bool Animator::HasState(const std::string& state) const { return stateIndex_.count(state) != 0; }

void Animator::Play(const std::string& state, int /*layer*/, float normalizedTime) {
  auto it = stateIndex_.find(state);
  if (it == stateIndex_.end()) {
    LogOnce("play|" + (graph_ ? graph_->name : std::string()) + "|" + state,
            "Animator on " + Describe() + ": there is no state \"" + state +
                "\" to play; Play is ignored.");
    return;
  }
  // Any non-finite time, such as the default of negative infinity, means that no time was given.
  // The current state then carries on only outside a cross-fade; during one it starts again from 0
  // and the fade is dropped.
  const bool keepTime = !std::isfinite(normalizedTime);
  if (keepTime && current_.state == it->second && !inTransition_) return;
  current_ = Playhead{it->second, keepTime ? 0.0 : std::max(0.0, double(normalizedTime)), true};
  next_ = Playhead{};
  inTransition_ = false;
  ++serial_;
  poseDirty_ = true;
}

void Animator::OnEnable() {
  // wasDisabled_ is false on the first enable, so parameters set or a state played before then are
  // kept.
  if (wasDisabled_ && !keepAnimatorStateOnDisable) ResetToDefaults();
  wasDisabled_ = false;
}

void Animator::OnDisable() { wasDisabled_ = true; }

// ---- Frame -------------------------------------------------------------------------------

void Animator::Tick(float deltaTime) {
  if (current_.state < 0) return;
  // A negative or NaN speed counts as 0, so the animator pauses and does not run backwards.
  const double seconds = static_cast<double>(deltaTime) * std::max(0.0f, speed);
  if (seconds > 0.0) Advance(seconds);
  // Events raised by Advance may have destroyed or disabled this animator, so its status is
  // checked again before any part is moved.
  if (!IsAlive() || !isActiveAndEnabled()) return;
  // A paused animator still poses once when something changed, for example after Play at time
  // scale 0. After that poseDirty_ is false and frames without time cost no posing.
  if ((seconds > 0.0 || poseDirty_) && AnimationModule::posesEnabled()) {
    if (ShouldPose()) {
      Pose();
      poseDirty_ = false;
    } else {
      poseDirty_ = true;  // posed the moment it is seen again
    }
  }
}

void Animator::Advance(double seconds) {
  const long long serial = serial_;
  // Parameters set since the last frame take effect before time moves. The -1 values say that no
  // stretch of time was covered, so a looping state cannot leave by exit time here.
  if (!inTransition_) TryTransitions(-1.0, -1.0);
  double remaining = seconds;
  for (int step = 0; remaining > 0.0 && step < kMaxStepsPerFrame; ++step) {
    double sub = remaining;
    const double rate = Rate(current_.state);
    const double before = current_.normalized;
    double target = before + sub * rate;
    if (inTransition_) {
      // Ends the step where the fade ends. With 0.1 seconds remaining and a fade at 0.15 of 0.2,
      // sub is 0.05 and the other 0.05 is played after the fade.
      sub = std::min(sub, std::max(0.0, fadeDuration_ - fadeElapsed_));
      target = before + sub * rate;
    } else if (rate > 0.0) {
      // Stop exactly at the next exit time that could be taken, so a long frame leaves the
      // state when a short one would.
      const double exit = NextExitPoint();
      // At rate 0.5 from 0.8, a frame of 0.6 seconds would reach 1.1. With an exit at 1.0 the step
      // is cut to 0.4 seconds, and 0.2 remain for the state that follows.
      if (exit <= target) {
        sub = (exit - before) / rate;
        target = exit;
      }
    }
    // On false the rest of the frame is given up, because the playheads may no longer be the ones
    // this call was moving.
    if (!MovePlayhead(current_, target, serial)) return;
    if (inTransition_) {
      // Both playheads cover the same seconds, each at its own state's rate.
      if (!MovePlayhead(next_, next_.normalized + sub * Rate(next_.state), serial)) return;
      fadeElapsed_ += sub;
      if (fadeElapsed_ >= fadeDuration_ - kEpsilon) {
        // The entered state keeps the time it gained during the fade. Transitions held back by the
        // fade are then tried at once, not a frame later.
        current_ = next_;
        next_ = Playhead{};
        inTransition_ = false;
        poseDirty_ = true;
        TryTransitions(-1.0, -1.0);
      }
    } else {
      // The two times bound the step just made, which is how ExitReached tells whether a looping
      // state passed its exit time.
      TryTransitions(before, current_.normalized);
    }
    remaining -= sub;
  }
  if (remaining > kEpsilon) {
    // Out of steps: let the time pass without taking further transitions.
    if (!MovePlayhead(current_, current_.normalized + remaining * Rate(current_.state), serial))
      return;
    if (inTransition_)
      MovePlayhead(next_, next_.normalized + remaining * Rate(next_.state), serial);
  }
}

bool Animator::MovePlayhead(Playhead& playhead, double normalized, long long serial) {
  if (playhead.state < 0) return true;
  const ResolvedState& s = states_[playhead.state];
  const double from = playhead.normalized;
  const bool fresh = playhead.fresh;
  // Time is never moved back, whatever target comes in. The old position and the fresh flag are
  // saved above because the event call needs them after both have been overwritten.
  playhead.normalized = std::max(from, normalized);
  playhead.fresh = false;
  if (!s.clip || s.clip->events.empty()) return true;
  return RaiseEventsBetween(s.clip, s.loop, from, playhead.normalized, fresh, serial, serial_);
}

bool Animator::Blocked(const ResolvedTransition& t) const {
  // Without this, an any-state transition whose bool stays true would restart its own target again
  // and again. A transition listed under the state itself may still lead back to it.
  return t.fromAnyState && !t.canTransitionToSelf && t.to == current_.state;
}

bool Animator::ConditionsHold(const ResolvedTransition& t) const {
  // An empty list holds, which lets a transition depend on its exit time alone.
  for (const ResolvedCondition& c : t.conditions) {
    const Value& v = values_[c.parameter];
    const bool isInt = graph_->parameters[c.parameter].type == AnimatorParameterType::kInt;
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::kIf:
        holds = v.b;
        break;
      case AnimatorConditionMode::kIfNot:
        holds = !v.b;
        break;
      case AnimatorConditionMode::kGreater:
        // Both comparisons are strict: with threshold 3, an integer of 3 fails kGreater and 4
        // passes.
        holds = isInt ? v.i > c.threshold : v.f > c.threshold;
        break;
      case AnimatorConditionMode::kLess:
        holds = isInt ? v.i < c.threshold : v.f < c.threshold;
        break;
      case AnimatorConditionMode::kEquals:
        // The threshold is a float, so it is rounded to the nearest integer first: 2.6 matches 3.
        holds = v.i == static_cast<int>(std::lround(c.threshold));
        break;
      case AnimatorConditionMode::kNotEquals:
        holds = v.i != static_cast<int>(std::lround(c.threshold));
        break;
    }
    if (!holds) return false;
  }
  return true;
}

namespace {
// The first time after `after` at which a looping state passes exitTime again.
double NextLoopPoint(double exitTime, double after) {
  // The result is later than `after` even when that lies on an exit point, so Advance does not
  // stop twice at the same place. For exitTime 0.75, 0.5 gives 0.75, 0.75 gives 1.75 and 2.0 gives
  // 2.75.
  if (after < exitTime) return exitTime;
  return exitTime + std::floor(after - exitTime) + 1.0;
}
}  // namespace

bool Animator::ExitReached(const ResolvedTransition& t, double before, double after) const {
  // Without looping, the exit time stays reached once passed, so a condition that turns true later
  // lets the state leave right away.
  if (!states_[current_.state].loop) return current_.normalized >= t.exitTime - kEpsilon;
  // A looping state leaves only as it passes the exit time, once per pass.
  if (before < 0.0) return false;
  // With exitTime 0.75, a step from 0.5 to 0.8 qualifies, but one from 0.8 to 1.2 does not, as the
  // next pass is at 1.75.
  return NextLoopPoint(t.exitTime, before) <= after + kEpsilon;
}

double Animator::NextExitPoint() const {
  double next = kInfinity;
  auto consider = [&](int index) {
    const ResolvedTransition& t = transitions_[index];
    // Only transitions that could be taken right now are worth stopping for. Those without an exit
    // time need no stop, since they are tried at the end of each step anyway.
    if (!t.hasExitTime || Blocked(t) || !ConditionsHold(t)) return;
    const double n = current_.normalized;
    if (states_[current_.state].loop) {
      next = std::min(next, NextLoopPoint(t.exitTime, n));
    } else if (n < t.exitTime) {
      // An exit time already behind a state that does not loop adds no stop, because ExitReached
      // is true for it at any later time. If nothing qualifies the result stays infinite and the
      // step is not shortened.
      next = std::min(next, t.exitTime);
    }
  };
  for (int i : anyStateTransitions_) consider(i);
  for (int i : states_[current_.state].transitions) consider(i);
  return next;
}

bool Animator::TryTransitions(double before, double after) {
  if (current_.state < 0) return false;
  auto attempt = [&](int index) {
    const ResolvedTransition& t = transitions_[index];
    if (Blocked(t) || !ConditionsHold(t)) return false;
    if (t.hasExitTime && !ExitReached(t, before, after)) return false;
    StartTransition(t);
    return true;
  };
  // Any-state transitions go first and so win over the current state's own when both qualify.
  for (int i : anyStateTransitions_)
    if (attempt(i)) return true;
  for (int i : states_[current_.state].transitions)
    if (attempt(i)) return true;
  return false;
}

void Animator::StartTransition(const ResolvedTransition& t) {
  // Uses up just the triggers this transition tested. Other triggers stay set for later
  // transitions, and bools are left as they are.
  for (const ResolvedCondition& c : t.conditions) {
    if (graph_->parameters[c.parameter].type == AnimatorParameterType::kTrigger)
      values_[c.parameter].b = false;
  }
  poseDirty_ = true;
  // A transition without duration switches at once and never sets inTransition_, so fadeDuration_
  // is above zero whenever Pose divides by it.
  if (t.duration <= 0.0) {
    current_ = Playhead{t.to, 0.0, true};
    inTransition_ = false;
    return;
  }
  next_ = Playhead{t.to, 0.0, true};
  inTransition_ = true;
  fadeElapsed_ = 0.0;
  fadeDuration_ = t.duration;
}

// ---- Pose --------------------------------------------------------------------------------

void Animator::Pose() {
  auto clipTime = [&](const Playhead& p) {
    const ResolvedState& s = states_[p.state];
    // A looping state keeps the fraction, so 2.25 is a quarter into the clip; otherwise the time
    // is clamped and the last frame is held.
    double n =
        s.loop ? p.normalized - std::floor(p.normalized) : std::clamp(p.normalized, 0.0, 1.0);
    // Speed plays no part here because Rate already applied it to the normalized time.
    return n * s.clipLength;
  };
  BeginPose();
  const ResolvedState& from = states_[current_.state];
  if (inTransition_) {
    // The weights add up to 1: at 0.05 seconds into a fade of 0.2, the entered state gets 0.25 and
    // the one being left 0.75. A state without a clip adds nothing.
    const float w = static_cast<float>(std::clamp(fadeElapsed_ / fadeDuration_, 0.0, 1.0));
    if (from.clip) AddToPose(*from.clip, clipTime(current_), 1.0f - w);
    const ResolvedState& to = states_[next_.state];
    if (to.clip) AddToPose(*to.clip, clipTime(next_), w);
  } else if (from.clip) {
    AddToPose(*from.clip, clipTime(current_), 1.0f);
  }
  ApplyPose();
}

}  // namespace platform
