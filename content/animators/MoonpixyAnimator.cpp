#include "content/animators/MoonpixyAnimator.h"

#include <cctype>
#include <map>
#include <vector>

#include "content/models/MoonpixyModel.h"

using platform::AnimationClip;
using platform::AnimatorGraph;
using platform::Vector3;
using P = AnimationClip::Property;

namespace {

using Clip = std::shared_ptr<const AnimationClip>;

struct Key {
  float time;
  Vector3 offset;  // from the part's rest pose
};

// Curves are written as offsets from the rest pose, so the clips and the model agree on where a
// part stands when nothing moves it.
void Offsets(AnimationClip& clip, const std::string& path, P property, std::vector<Key> keys,
             bool smooth = true) {
  const auto& rest = MoonpixyModel::Rest(path);
  const Vector3 base = property == P::kLocalPosition ? rest.position : rest.eulerAngles;
  std::vector<AnimationClip::Keyframe> frames;
  for (const Key& k : keys) frames.push_back({k.time, base + k.offset});
  clip.AddCurve(path, property, std::move(frames), smooth);
}

// Part names end in their side ("wingFL", "antennaR") or in a side and a number ("legL2").
bool IsLeft(const std::string& path) {
  const size_t i =
      std::isdigit(static_cast<unsigned char>(path.back())) ? path.size() - 2 : path.size() - 1;
  return path[i] == 'L';
}

bool IsFront(const std::string& wing) { return wing.find("wingF") != std::string::npos; }

// Turning a leg about Y moves its foot forward; about Z lifts it. The signs differ per side.
Vector3 LegTurn(const std::string& leg, float forward, float lift) {
  return IsLeft(leg) ? Vector3(0.0f, forward, -lift) : Vector3(0.0f, -forward, lift);
}

Vector3 MirrorZ(const std::string& path, const Vector3& leftOffset) {
  return IsLeft(path) ? leftOffset : Vector3(leftOffset.x, -leftOffset.y, -leftOffset.z);
}

Clip Idle() {
  AnimationClip c("Idle", 2.0f, true);
  Offsets(c, "body", P::kLocalPosition,
          {{0, {0, 0, 0}}, {1.0f, {0, 0.025f, 0}}, {2.0f, {0, 0, 0}}});
  Offsets(c, "body", P::kLocalEulerAngles,
          {{0, {0, 0, 0}}, {1.0f, {-1.5f, 0, 0}}, {2.0f, {0, 0, 0}}});
  Offsets(c, "body/abdomen", P::kLocalEulerAngles,
          {{0, {0, 0, 0}}, {1.0f, {3, 0, 0}}, {2.0f, {0, 0, 0}}});
  Offsets(c, "body/head", P::kLocalEulerAngles,
          {{0, {0, 0, 0}}, {0.7f, {0, 7, 0}}, {1.5f, {-2, -6, 0}}, {2.0f, {0, 0, 0}}});
  for (const char* a : {"body/head/antennaL", "body/head/antennaR"})
    Offsets(c, a, P::kLocalEulerAngles,
            {{0, {0, 0, 0}}, {1.0f, MirrorZ(a, {-8, 0, 4})}, {2.0f, {0, 0, 0}}});
  // A slow flutter, twice in the loop, the back pair a moment behind.
  for (const std::string& w : MoonpixyModel::WingPaths()) {
    const bool front = IsFront(w);
    const float lag = front ? 0.0f : 0.08f, lift = front ? 18.0f : 13.0f;
    Offsets(c, w, P::kLocalEulerAngles,
            {{0, {0, 0, 0}},
             {0.3f + lag, {0, 0, lift}},
             {0.6f + lag, {0, 0, 0}},
             {1.0f, {0, 0, 0}},
             {1.3f + lag, {0, 0, lift * 0.7f}},
             {1.6f + lag, {0, 0, 0}},
             {2.0f, {0, 0, 0}}});
  }
  return std::make_shared<const AnimationClip>(std::move(c));
}

Clip Walk() {
  const float T = 0.6f;
  AnimationClip c("Walk", T, true);
  // Tripod gait: front and back legs of one side step with the middle leg of the other.
  for (const std::string& leg : MoonpixyModel::LegPaths()) {
    const char side = leg[8], index = leg[9];
    const bool groupA = (side == 'L') == (index != '2');
    const float s = 18.0f, lift = 16.0f;
    std::vector<Key> keys;
    if (groupA) {
      keys = {{0, LegTurn(leg, -s, 0)},
              {T * 0.25f, LegTurn(leg, 0, lift)},
              {T * 0.5f, LegTurn(leg, s, 0)},
              {T * 0.75f, LegTurn(leg, 0, 0)},
              {T, LegTurn(leg, -s, 0)}};
    } else {
      keys = {{0, LegTurn(leg, s, 0)},
              {T * 0.25f, LegTurn(leg, 0, 0)},
              {T * 0.5f, LegTurn(leg, -s, 0)},
              {T * 0.75f, LegTurn(leg, 0, lift)},
              {T, LegTurn(leg, s, 0)}};
    }
    Offsets(c, leg, P::kLocalEulerAngles, keys, false);
  }
  Offsets(c, "body", P::kLocalPosition,
          {{0, {0, 0, 0}},
           {T * 0.25f, {0, -0.015f, 0}},
           {T * 0.5f, {0, 0, 0}},
           {T * 0.75f, {0, -0.015f, 0}},
           {T, {0, 0, 0}}});
  Offsets(c, "body", P::kLocalEulerAngles,
          {{0, {0, 0, 0}},
           {T * 0.25f, {0, 0, 2}},
           {T * 0.5f, {0, 0, 0}},
           {T * 0.75f, {0, 0, -2}},
           {T, {0, 0, 0}}});
  Offsets(c, "body/head", P::kLocalEulerAngles,
          {{0, {0, 0, 0}},
           {T * 0.25f, {3, -3, 0}},
           {T * 0.5f, {0, 0, 0}},
           {T * 0.75f, {3, 3, 0}},
           {T, {0, 0, 0}}});
  Offsets(c, "body/abdomen", P::kLocalEulerAngles,
          {{0, {0, 0, 0}},
           {T * 0.25f, {0, 3, 0}},
           {T * 0.5f, {0, 0, 0}},
           {T * 0.75f, {0, -3, 0}},
           {T, {0, 0, 0}}});
  // Wings held closer while walking, with a small shiver.
  for (const std::string& w : MoonpixyModel::WingPaths())
    Offsets(c, w, P::kLocalEulerAngles, {{0, {0, 0, -8}}, {T * 0.5f, {0, 0, -4}}, {T, {0, 0, -8}}});
  return std::make_shared<const AnimationClip>(std::move(c));
}

// Running is flying low and fast; "Fly" is the same beat a little slower, for the air.
Clip Flight(const char* name, float T, float tilt) {
  AnimationClip c(name, T, true);
  // Fast beats: the front pair and the back pair beat against each other.
  for (const std::string& w : MoonpixyModel::WingPaths()) {
    const bool front = IsFront(w);
    const float up = front ? 40.0f : -34.0f, down = front ? -38.0f : 32.0f;
    Offsets(c, w, P::kLocalEulerAngles,
            {{0, {8, 0, down}}, {T * 0.5f, {-8, 0, up}}, {T, {8, 0, down}}});
  }
  Offsets(c, "body", P::kLocalEulerAngles,
          {{0, {tilt, 0, 0}}, {T * 0.5f, {tilt + 1.5f, 0, 0}}, {T, {tilt, 0, 0}}});
  Offsets(c, "body", P::kLocalPosition,
          {{0, {0, 0.02f, 0}}, {T * 0.5f, {0, 0.05f, 0}}, {T, {0, 0.02f, 0}}});
  Offsets(c, "body/abdomen", P::kLocalEulerAngles, {{0, {10, 0, 0}}, {T, {10, 0, 0}}});
  Offsets(c, "body/head", P::kLocalEulerAngles, {{0, {-9, 0, 0}}, {T, {-9, 0, 0}}});
  for (const char* a : {"body/head/antennaL", "body/head/antennaR"})
    Offsets(c, a, P::kLocalEulerAngles,
            {{0, {-32, 0, 0}}, {T * 0.5f, {-28, 0, 0}}, {T, {-32, 0, 0}}});
  // Legs tucked back under the body.
  for (const std::string& leg : MoonpixyModel::LegPaths())
    Offsets(c, leg, P::kLocalEulerAngles, {{0, LegTurn(leg, -28, 24)}, {T, LegTurn(leg, -28, 24)}});
  return std::make_shared<const AnimationClip>(std::move(c));
}

Clip Attack() {
  const float T = MoonpixyAnimator::kAttackLength;
  AnimationClip c("Attack", T, false);
  // Rear up, lunge with the head, hold the bite a moment, settle back.
  Offsets(c, "body", P::kLocalPosition,
          {{0, {0, 0, 0}},
           {0.22f, {0, 0.03f, -0.1f}},
           {0.38f, {0, -0.02f, 0.26f}},
           {0.5f, {0, -0.02f, 0.22f}},
           {T, {0, 0, 0}}});
  Offsets(c, "body", P::kLocalEulerAngles,
          {{0, {0, 0, 0}},
           {0.22f, {-10, 0, 0}},
           {0.38f, {14, 0, 0}},
           {0.5f, {10, 0, 0}},
           {T, {0, 0, 0}}});
  Offsets(c, "body/head", P::kLocalEulerAngles,
          {{0, {0, 0, 0}},
           {0.22f, {-18, 0, 0}},
           {0.38f, {22, 0, 0}},
           {0.5f, {16, 0, 0}},
           {T, {0, 0, 0}}});
  Offsets(c, "body/head", P::kLocalPosition,
          {{0, {0, 0, 0}},
           {0.22f, {0, 0, -0.02f}},
           {0.38f, {0, -0.02f, 0.07f}},
           {0.5f, {0, -0.02f, 0.06f}},
           {T, {0, 0, 0}}});
  for (const std::string& w : MoonpixyModel::WingPaths())
    Offsets(c, w, P::kLocalEulerAngles,
            {{0, {0, 0, 0}},
             {0.22f, {0, 0, 35}},
             {0.38f, {0, 0, 45}},
             {0.55f, {0, 0, 30}},
             {T, {0, 0, 0}}});
  for (const char* leg : {"body/legL1", "body/legR1"})
    Offsets(c, leg, P::kLocalEulerAngles,
            {{0, {0, 0, 0}},
             {0.22f, LegTurn(leg, 10, 22)},
             {0.38f, LegTurn(leg, 20, 12)},
             {T, {0, 0, 0}}});
  c.AddEvent("Throw", MoonpixyAnimator::kThrowTime);
  c.AddEvent("AttackComplete", MoonpixyAnimator::kAttackCompleteTime);
  return std::make_shared<const AnimationClip>(std::move(c));
}

Clip GotHit() {
  const float T = 0.5f;
  AnimationClip c("GotHit", T, false);
  Offsets(c, "body", P::kLocalPosition,
          {{0, {0, 0, 0}}, {0.1f, {0, 0.04f, -0.18f}}, {0.3f, {0, 0, -0.08f}}, {T, {0, 0, 0}}});
  Offsets(c, "body", P::kLocalEulerAngles,
          {{0, {0, 0, 0}}, {0.1f, {-18, 0, 6}}, {0.3f, {-6, 0, -3}}, {T, {0, 0, 0}}});
  Offsets(c, "body/head", P::kLocalEulerAngles,
          {{0, {0, 0, 0}}, {0.1f, {-20, 0, 0}}, {T, {0, 0, 0}}});
  for (const char* a : {"body/head/antennaL", "body/head/antennaR"})
    Offsets(c, a, P::kLocalEulerAngles, {{0, {0, 0, 0}}, {0.1f, {-25, 0, 0}}, {T, {0, 0, 0}}});
  for (const std::string& w : MoonpixyModel::WingPaths())
    Offsets(c, w, P::kLocalEulerAngles, {{0, {0, 0, 0}}, {0.1f, {0, 0, 30}}, {T, {0, 0, 0}}});
  return std::make_shared<const AnimationClip>(std::move(c));
}

Clip Dead() {
  const float T = 1.2f;
  AnimationClip c("Dead", T, false);
  // A last jolt, then it rolls onto its side and lies still with its wings folded back.
  Offsets(c, "body", P::kLocalPosition,
          {{0, {0, 0, 0}},
           {0.25f, {0, 0.05f, -0.02f}},
           {0.8f, {0.06f, -0.15f, -0.05f}},
           {T, {0.06f, -0.17f, -0.05f}}});
  Offsets(c, "body", P::kLocalEulerAngles,
          {{0, {0, 0, 0}},
           {0.25f, {-10, 0, 10}},
           {0.8f, {0, 0, 82}},
           {1.0f, {0, 0, 86}},
           {T, {0, 0, 84}}});
  Offsets(c, "body/head", P::kLocalEulerAngles,
          {{0, {0, 0, 0}}, {0.8f, {25, 0, 10}}, {T, {25, 0, 10}}});
  Offsets(c, "body/abdomen", P::kLocalEulerAngles,
          {{0, {0, 0, 0}}, {0.8f, {-8, 0, 0}}, {T, {-8, 0, 0}}});
  for (const char* a : {"body/head/antennaL", "body/head/antennaR"})
    Offsets(c, a, P::kLocalEulerAngles, {{0, {0, 0, 0}}, {0.8f, {-50, 0, 0}}, {T, {-50, 0, 0}}});
  for (const std::string& w : MoonpixyModel::WingPaths()) {
    // Folded back along the abdomen, flat.
    const float rest = MoonpixyModel::Rest(w).eulerAngles.y;
    const bool front = IsFront(w);
    const float back = IsLeft(w) ? (front ? 104.0f : 96.0f) : (front ? 76.0f : 84.0f);
    const float zRest = MoonpixyModel::Rest(w).eulerAngles.z;
    Offsets(c, w, P::kLocalEulerAngles,
            {{0, {0, 0, 0}},
             {0.25f, {0, 0, 20}},
             {0.9f, {0, back - rest, 4 - zRest}},
             {T, {0, back - rest, 4 - zRest}}});
  }
  // The legs curl in; those of the side it lies on fold right up against the body, clear of
  // the ground.
  for (const std::string& leg : MoonpixyModel::LegPaths()) {
    const float curl = IsLeft(leg) ? 80.0f : 42.0f;
    Offsets(c, leg, P::kLocalEulerAngles,
            {{0, {0, 0, 0}},
             {0.5f, LegTurn(leg, 10, -20)},
             {1.0f, LegTurn(leg, 15, -curl)},
             {T, LegTurn(leg, 15, -curl + 2.0f)}});
  }
  return std::make_shared<const AnimationClip>(std::move(c));
}

const std::map<std::string, Clip>& Clips() {
  static const std::map<std::string, Clip> clips = {
      {"Idle", Idle()},
      {"Walk", Walk()},
      {"Run", Flight("Run", 0.2f, 12.0f)},
      {"Fly", Flight("Fly", 0.26f, 7.0f)},
      {"Attack", Attack()},
      {"GotHit", GotHit()},
      {"Dead", Dead()},
  };
  return clips;
}

constexpr float kEdge = 1e-4f;  // turns the creature's "at least" into the graph's "greater than"
constexpr float kWalk = MoonpixyAnimator::kWalkThreshold;
constexpr float kRun = MoonpixyAnimator::kRunThreshold;

// The ground zones of the two floats, each a list of condition sets (any one set suffices).
void ToWalk(AnimatorGraph& g, const std::string& from) {
  auto add = [&](AnimatorGraph::Transition& t) { t.Less("SpeedY", kRun).Duration(0.2f); };
  add(g.AddTransition(from, "Walk").Greater("SpeedY", kWalk - kEdge));
  add(g.AddTransition(from, "Walk").Greater("SpeedY", 0.0f).Greater("SpeedX", kWalk - kEdge));
  add(g.AddTransition(from, "Walk").Greater("SpeedY", 0.0f).Less("SpeedX", -kWalk + kEdge));
}

void ToRun(AnimatorGraph& g, const std::string& from) {
  g.AddTransition(from, "Run").Greater("SpeedY", kRun - kEdge).Duration(0.2f);
  g.AddTransition(from, "Run").Less("SpeedY", -kWalk + kEdge).Duration(0.2f);
  g.AddTransition(from, "Run")
      .Less("SpeedY", kEdge)
      .Greater("SpeedX", kWalk - kEdge)
      .Duration(0.2f);
  g.AddTransition(from, "Run").Less("SpeedY", kEdge).Less("SpeedX", -kWalk + kEdge).Duration(0.2f);
}

void ToIdle(AnimatorGraph& g, const std::string& from) {
  g.AddTransition(from, "Idle")
      .Greater("SpeedY", -kWalk)
      .Less("SpeedY", kWalk)
      .Greater("SpeedX", -kWalk)
      .Less("SpeedX", kWalk)
      .Duration(0.25f);
}

// Hits and attacks interrupt every living state.
void Reactions(AnimatorGraph& g, const std::string& from, bool canAttack) {
  g.AddTransition(from, "GotHit").If("GotHit").Duration(0.06f);
  if (canAttack) g.AddTransition(from, "Attack").If("Attack").Duration(0.08f);
}

// Landing: "Idle" settles the creature; an "InAir" still pending from the flight is spent with
// it, so it does not lift the creature again. Then "InAir" takes it into the air.
void Landing(AnimatorGraph& g, const std::string& from) {
  g.AddTransition(from, "Idle").If("Idle").If("InAir").Duration(0.25f);
  g.AddTransition(from, "Idle").If("Idle").Duration(0.25f);
  if (from != "Fly") g.AddTransition(from, "Fly").If("InAir").Duration(0.2f);
}

std::shared_ptr<const AnimatorGraph> MakeGraph() {
  AnimatorGraph g("Moonpixy");
  g.AddFloat("SpeedX").AddFloat("SpeedY");
  for (const char* t : {"InAir", "Idle", "Attack", "GotHit", "Dead"}) g.AddTrigger(t);
  for (const char* s : {"Idle", "Walk", "Run", "Fly", "Attack", "GotHit", "Dead"})
    g.AddState(s, Clips().at(s));
  g.defaultState = "Idle";

  g.AddAnyStateTransition("Dead").If("Dead").CanTransitionToSelf(false).Duration(0.12f);

  Reactions(g, "Idle", true);
  Landing(g, "Idle");
  ToWalk(g, "Idle");
  ToRun(g, "Idle");

  Reactions(g, "Walk", true);
  Landing(g, "Walk");
  ToRun(g, "Walk");
  ToIdle(g, "Walk");

  Reactions(g, "Run", true);
  Landing(g, "Run");
  ToWalk(g, "Run");
  ToIdle(g, "Run");

  // In the air the floats do not steer: only landing ends the flight.
  Reactions(g, "Fly", true);
  Landing(g, "Fly");

  Reactions(g, "Attack", false);
  g.AddTransition("Attack", "Idle").ExitTime(1.0f).Duration(0.2f);

  Reactions(g, "GotHit", true);
  g.AddTransition("GotHit", "Idle").ExitTime(1.0f).Duration(0.15f);
  return std::make_shared<const AnimatorGraph>(std::move(g));
}

}  // namespace

std::shared_ptr<const AnimatorGraph> MoonpixyAnimator::Graph() {
  static const std::shared_ptr<const AnimatorGraph> graph = MakeGraph();
  return graph;
}

std::shared_ptr<const AnimationClip> MoonpixyAnimator::Clip(const std::string& state) {
  auto it = Clips().find(state);
  return it == Clips().end() ? nullptr : it->second;
}

platform::Animator* MoonpixyAnimator::Attach(platform::GameObject* model) {
  return model->AddComponent<platform::Animator>(Graph());
}
