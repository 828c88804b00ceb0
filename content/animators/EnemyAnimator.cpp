/*
 * Builds the animation clips and state graphs of the enemies in code and keeps one shared graph
 * per kind. Attach asks Graph, which on the first request for a kind runs MakeGraph; that calls
 * MakeClips, which picks the kind's builder with Beat as the clip length. The builders write
 * curves through ClipWriter as offsets from the rest pose read off the given model, but the stored
 * values are absolute. The first model of a kind must therefore still stand in its rest pose, and
 * later models of that kind must share it. HasDead and Swims decide which extra states a graph
 * gets, so they have to agree with the clips that the builders fill in.
 */
#include "content/animators/EnemyAnimator.h"

#include <cassert>
#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/animators/MoonpixyAnimator.h"
#include "content/models/EnemyModels.h"
#include "content/models/MoonpixyModel.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

using platform::AnimationClip;
using platform::AnimatorGraph;
using platform::GameObject;
using platform::Quaternion;
using platform::Transform;
using platform::Vector3;
namespace math = platform::math;
using Kind = EnemyAnimator::Kind;
using P = AnimationClip::Property;

namespace {

using Clip = std::shared_ptr<const AnimationClip>;

const Vector3 O(0.0f);  // no offset: the rest pose

// A key of a curve: where it falls in one cycle (0 to 1) and the offset from the rest pose.
struct Key {
  // Within a pattern the keys are listed in rising order, since Spread keeps the order it is
  // given. A pattern that repeats should end on the offset it starts with.
  float at;
  Vector3 offset;
};
using Keys = std::vector<Key>;

// The pose a part takes when the model is built.
struct Rest {
  Vector3 position{0.0f};
  // The w part comes first, so this is the identity turn.
  Quaternion rotation{1, 0, 0, 0};
  // Stays false when the path leads nowhere. Only the assert in RestOf reads it; with asserts
  // compiled out, a missing part gets curves built on a zero position and no turn.
  bool found = false;
};

// A part by its path of child names under the model, one direct child per step, as the
// animator finds it.
const Transform* PartAt(const Transform* model, const std::string& path) {
  // An empty path gives the model itself, and a null model gives null.
  const Transform* at = model;
  size_t start = 0;
  while (at && start < path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    const std::string step = path.substr(start, slash - start);
    // Steps past the slash, or past the end after the last name, which ends the loop. For
    // "body/head" start goes 0, 5, 10 while the size is 9.
    start = slash + 1;
    // If no child has the name, this stays null, the loop stops and the caller gets null. Among
    // children of the same name the first one wins.
    const Transform* next = nullptr;
    for (const Transform* child : at->children())
      if (child->gameObject()->name() == step) {
        next = child;
        break;
      }
    at = next;
  }
  return at;
}

// Shifts an angle by whole turns until it lies within 180 degrees of `near`. For -170 near 175 the
// quotient is 345 / 360, which rounds to 1, so the result is 190 and the curve moves 15 degrees
// instead of 345.
float Unwrap(float angle, float near) {
  return angle + 360.0f * std::round((near - angle) / 360.0f);
}

// The Euler angles of q nearest to `near`. Angles applied Z, X, Y spell every rotation two
// ways, (x, y, z) and (180 - x, y + 180, z + 180); the one closer to the last key keeps a curve
// from swinging the long way round between two keys that are close as rotations.
Vector3 EulerNear(const Quaternion& q, const Vector3& near) {
  const Vector3 a = math::ToEuler(q);
  const Vector3 b(180.0f - a.x, a.y + 180.0f, a.z + 180.0f);
  auto unwrap = [&](const Vector3& e) {
    return Vector3(Unwrap(e.x, near.x), Unwrap(e.y, near.y), Unwrap(e.z, near.z));
  };
  auto distance = [&](const Vector3& e) {
    // The sum of the three axis differences is enough here, as it only ranks two spellings of the
    // same rotation.
    const Vector3 d = glm::abs(e - near);
    return d.x + d.y + d.z;
  };
  // Each spelling is unwrapped before the two are compared, or a whole turn of difference could
  // make the closer one lose. Near (0, 0, 0), the angles (85, 180, 180) stay 445 away, while their
  // twin (95, 360, 360) unwraps to (95, 0, 0) at distance 95 and is chosen.
  const Vector3 ua = unwrap(a), ub = unwrap(b);
  return distance(ua) <= distance(ub) ? ua : ub;
}

// Part names end in their side ("wingL", "antennaR") or a side and a number ("legL2").
int SideOf(const std::string& path) {
  // Skips one trailing digit, so "body/legL2" is judged by its 'L'. Numbers of two digits would
  // not work, the path must not be empty, and an ending other than 'L' counts as the right side.
  const size_t i =
      std::isdigit(static_cast<unsigned char>(path.back())) ? path.size() - 2 : path.size() - 1;
  return path[i] == 'L' ? -1 : 1;
}

// Reads one digit, so leg numbers run from 1 to 9 at most.
int IndexOf(const std::string& leg) { return leg.back() - '0'; }

// Turning a leg about Y swings its foot forward; about Z lifts it. The signs differ per side.
Vector3 LegTurn(const std::string& leg, float forward, float lift) {
  // With forward 4 and lift 10, "legL1" gets (0, 4, -10) and "legR1" gets (0, -4, 10), so callers
  // give one pair of numbers for both sides.
  return SideOf(leg) < 0 ? Vector3(0.0f, forward, -lift) : Vector3(0.0f, -forward, lift);
}

// Writes one clip: curves as offsets from the rest poses of the parts.
class ClipWriter {
 public:
  // The length is in the seconds that Spread scales keys to. The model is only read and not owned,
  // so it has to outlive the writer but not the finished clip.
  ClipWriter(const Transform* model, std::string name, float length, bool loop)
      : model_(model), clip_(std::move(name), length, loop) {}

  // Turns a part by offsets in its own frame (applied before its rest turn), the pattern of
  // keys repeated `cycles` times over the clip.
  ClipWriter& Turn(const std::string& path, const Keys& keys, int cycles = 1, bool smooth = true) {
    const Rest rest = RestOf(path);
    // The rest angles seed the chain: the first key takes the spelling nearest to them, and each
    // later key the one nearest to the key before it.
    Vector3 near = math::ToEuler(rest.rotation);
    std::vector<AnimationClip::Keyframe> frames;
    for (const auto& [time, offset] : Spread(keys, cycles)) {
      // The offset stands on the right of the product, which makes it act in the part's own frame.
      // Carrying `near` along lets angles run past 180 rather than jump to the negative side. It
      // also means that a turn of more than 180 degrees about one axis between two keys would be
      // taken the short way, so such a turn needs keys in between.
      near = EulerNear(rest.rotation * math::Euler(offset), near);
      frames.push_back({time, near});
    }
    clip_.AddCurve(path, P::kLocalEulerAngles, std::move(frames), smooth);
    return *this;
  }

  // Moves a part by offsets in its parent's space.
  ClipWriter& Move(const std::string& path, const Keys& keys, int cycles = 1, bool smooth = true) {
    // Only the rest position matters here. Moving and turning the same part is fine, because the
    // two go into separate curves under different properties.
    const Rest rest = RestOf(path);
    std::vector<AnimationClip::Keyframe> frames;
    for (const auto& [time, offset] : Spread(keys, cycles))
      frames.push_back({time, rest.position + offset});
    clip_.AddCurve(path, P::kLocalPosition, std::move(frames), smooth);
    return *this;
  }

  // Moves the clip out of the writer, so this is the last call on it; the builders open a new
  // writer in its own block for each clip.
  Clip Done() { return std::make_shared<const AnimationClip>(std::move(clip_)); }

 private:
  Rest RestOf(const std::string& path) const {
    Rest rest;
    // A path the model does not have keeps its curve, so the animator names it in its log.
    if (const Transform* part = PartAt(model_, path)) {
      rest.position = part->localPosition();
      rest.rotation = part->localRotation();
      rest.found = true;
    }
    // Stops debug builds at a misspelt path, at the moment the clip is built.
    assert(rest.found && "the model has no part at this path");
    return rest;
  }

  // Turns a pattern's fractions into seconds over the whole clip. With two cycles in a 1.0 second
  // clip, keys at 0, 0.5, 0.85 and 1 land at 0, 0.25, 0.425, 0.5, 0.75, 0.925 and 1. The second
  // cycle's key at 0 is dropped, since it would fall on the same time as the first cycle's last
  // key.
  std::vector<std::pair<float, Vector3>> Spread(const Keys& keys, int cycles) const {
    std::vector<std::pair<float, Vector3>> out;
    for (int c = 0; c < cycles; ++c) {
      for (const Key& k : keys) {
        // Each cycle starts where the last one ended.
        if (c > 0 && k.at <= 0.0f) continue;
        out.push_back(
            {(static_cast<float>(c) + k.at) / static_cast<float>(cycles) * clip_.length, k.offset});
      }
    }
    return out;
  }

  const Transform* model_;
  AnimationClip clip_;
};

// Lists the left legs first and then the right ones, numbered from 1 on each side. Paddle relies
// on both sides being present when it halves the count.
std::vector<std::string> LegPaths(int pairs, const std::string& under = "body") {
  std::vector<std::string> legs;
  for (const char* side : {"L", "R"})
    for (int i = 1; i <= pairs; ++i) legs.push_back(under + "/leg" + side + std::to_string(i));
  return legs;
}

// Legs step in two groups, each leg in the other group from its neighbours on both sides: the
// tripods of six legs, the alternating fours of eight.
void Gait(ClipWriter& w, const std::vector<std::string>& legs, int cycles, float swing,
          float lift) {
  for (const std::string& leg : legs) {
    // True for odd legs on the left and even legs on the right. Six legs split into L1, L3, R2
    // against L2, R1, R3.
    const bool groupA = (SideOf(leg) < 0) == (IndexOf(leg) % 2 == 1);
    // A leg is lifted on its way from back to ahead and passes through its rest pose on the way
    // from ahead to back, which is the half that carries the body. The second group runs the same
    // four poses half a cycle later, so one group pushes while the other swings.
    const Vector3 back = LegTurn(leg, -swing, 0), up = LegTurn(leg, 0, lift);
    const Vector3 ahead = LegTurn(leg, swing, 0), down(0.0f);
    if (groupA)
      w.Turn(leg, {{0, back}, {0.25f, up}, {0.5f, ahead}, {0.75f, down}, {1, back}}, cycles, false);
    else
      w.Turn(leg, {{0, ahead}, {0.25f, down}, {0.5f, back}, {0.75f, up}, {1, ahead}}, cycles,
             false);
  }
}

// The legs paddle: front and back halves of each side stroke against each other.
void Paddle(ClipWriter& w, const std::vector<std::string>& legs, int cycles, float swing,
            float lift) {
  const int pairs = static_cast<int>(legs.size()) / 2;
  for (const std::string& leg : legs) {
    // With an odd number of pairs the middle one counts as front: three pairs give legs 1 and 2,
    // four pairs also give 1 and 2.
    const bool front = IndexOf(leg) <= (pairs + 1) / 2;
    // The leg is raised only while reaching; the pull goes back at rest height, so that the stroke
    // has a direction.
    const Vector3 reach = LegTurn(leg, swing, lift), pull = LegTurn(leg, -swing, 0);
    if (front)
      w.Turn(leg, {{0, reach}, {0.5f, pull}, {1, reach}}, cycles);
    else
      w.Turn(leg, {{0, pull}, {0.5f, reach}, {1, pull}}, cycles);
  }
}

// Jaws open by `open` degrees (negative closes them past their rest), jawL and jawR mirrored.
void Jaws(ClipWriter& w, const std::string& mouth, const std::vector<std::pair<float, float>>& open,
          int cycles = 1, const char* left = "jawL", const char* right = "jawR") {
  for (const char* jaw : {left, right}) {
    const std::string path = mouth + "/" + jaw;
    // The names passed as left and right must end in their side letter, because the mirroring
    // comes from SideOf.
    const float side = static_cast<float>(SideOf(path));
    Keys keys;
    // Opening by 22 turns the left jaw by +22 about Z and the right jaw by -22. A negative opening
    // flips both signs and presses the jaws together.
    for (const auto& [at, degrees] : open) keys.push_back({at, {0.0f, 0.0f, -degrees * side}});
    w.Turn(path, keys, cycles);
  }
}

// The same offsets for several parts.
void TurnAll(ClipWriter& w, const std::vector<std::string>& parts, const Keys& keys,
             int cycles = 1) {
  // Nothing is mirrored here. Parts that need opposite signs on the two sides go through LegTurn,
  // Jaws or the scorpion's `sided` instead.
  for (const std::string& p : parts) w.Turn(p, keys, cycles);
}

// One pattern of keys for each leg, given as (forward, lift) pairs for the left side.
void Legs(ClipWriter& w, const std::vector<std::string>& legs,
          const std::vector<std::pair<float, std::pair<float, float>>>& keys, int cycles = 1) {
  for (const std::string& leg : legs) {
    Keys k;
    // The first number of a pair is the forward swing and the second the lift; LegTurn flips the
    // signs for the right side.
    for (const auto& [at, turn] : keys) k.push_back({at, LegTurn(leg, turn.first, turn.second)});
    w.Turn(leg, k, cycles);
  }
}

// The attack's two strikes, one in each half of the beat: a wind-up at a quarter, the strike
// just before each half ends (when the bite lands), and back.
Keys Strike(const Vector3& windUp, const Vector3& strike, const Vector3& base = Vector3(0.0f)) {
  // The times are fractions of one strike, so callers pass two cycles to get two blows per clip.
  // In a 0.8 second clip the blows then land at 0.34 and 0.74 seconds. A part given another number
  // of cycles would strike out of step with the rest. `base` is the stance held between blows and
  // closes the loop.
  return {{0, base}, {0.5f, windUp}, {0.85f, strike}, {1, base}};
}
std::vector<std::pair<float, float>> StrikeJaws(float open, float shut) {
  // Uses the same key times as Strike, so the jaws are widest at the wind-up and shut on the blow.
  // `shut` is given as a positive number and negated here: (22, 12) opens to 22 and closes to -12.
  return {{0, 0.0f}, {0.5f, open}, {0.85f, -shut}, {1, 0.0f}};
}

// A builder leaves `swim` and `dead` null when its kind has no such clip. MakeGraph reads them
// only when Swims or HasDead says yes.
struct KindClips {
  Clip idle, run, attack, swim, dead;
};

// ---- spider -----------------------------------------------------------------------------

KindClips Spider(const Transform* m, float T) {
  const auto legs = LegPaths(4);
  const std::string mouth = "body/head/mouth";
  KindClips k;
  {
    ClipWriter w(m, "Idle", T, true);
    // The legs, head and abdomen are children of the body, so moving it carries the whole animal.
    w.Move("body", {{0, O}, {0.5f, {0, 0.012f, 0}}, {1, O}});
    w.Turn("body/abdomen", {{0, O}, {0.5f, {4, 0, 0}}, {1, O}});
    w.Turn("body/head", {{0, O}, {0.3f, {0, 5, 0}}, {0.7f, {0, -5, 0}}, {1, O}});
    // The front legs feel the ground in turn.
    w.Turn("body/legL1", {{0, O}, {0.2f, LegTurn("legL1", 4, 10)}, {0.4f, O}, {1, O}});
    // The extra rest key at 0.55 holds this leg still until the left one is done: left moves from
    // 0 to 0.4 of the clip, right from 0.55 to 0.95.
    w.Turn("body/legR1",
           {{0, O}, {0.55f, O}, {0.75f, LegTurn("legR1", 4, 10)}, {0.95f, O}, {1, O}});
    Jaws(w, mouth, {{0, 0}, {0.5f, 6}, {1, 0}});
    k.idle = w.Done();
  }
  {
    ClipWriter w(m, "Run", T, true);
    Gait(w, legs, 2, 16, 18);
    // Four dips against two gait cycles give one dip per group of legs. The lowest points, at 1/8
    // and 3/8 of the clip, fall where one group and then the other is at the top of its lift.
    w.Move("body", {{0, O}, {0.5f, {0, -0.02f, 0}}, {1, O}}, 4);
    // The roll has the gait's two cycles, so the body leans one way for one group's step and the
    // other way for the next.
    w.Turn("body", {{0, O}, {0.25f, {0, 0, 2}}, {0.5f, O}, {0.75f, {0, 0, -2}}, {1, O}}, 2);
    w.Turn("body/abdomen", {{0, O}, {0.25f, {0, 4, 0}}, {0.5f, O}, {0.75f, {0, -4, 0}}, {1, O}}, 2);
    k.run = w.Done();
  }
  {
    // Rears up with the front legs raised, then drops onto the prey and sinks its fangs in.
    ClipWriter w(m, "Attack", T, true);
    w.Move("body", Strike({0, 0.05f, -0.06f}, {0, -0.02f, 0.14f}), 2);
    w.Turn("body", Strike({-14, 0, 0}, {10, 0, 0}), 2);
    w.Turn("body/head", Strike({-8, 0, 0}, {12, 0, 0}), 2);
    w.Turn("body/abdomen", Strike({-6, 0, 0}, {6, 0, 0}), 2);
    // Only the first two pairs get a strike, the front one much higher. Pairs 3 and 4 have no
    // curve in this clip and just follow the body.
    for (const std::string& leg : legs) {
      const int i = IndexOf(leg);
      if (i == 1)
        w.Turn(leg, Strike(LegTurn(leg, 15, 40), LegTurn(leg, 25, 15)), 2);
      else if (i == 2)
        w.Turn(leg, Strike(LegTurn(leg, 5, 14), LegTurn(leg, 10, 4)), 2);
    }
    Jaws(w, mouth, StrikeJaws(22, 12), 2);
    k.attack = w.Done();
  }
  {
    // Low in the water, rowing with the front legs against the back ones.
    ClipWriter w(m, "Swim", T, true);
    Paddle(w, legs, 2, 20, 4);
    // The sunken height is part of each key, so the body bobs between -0.12 and -0.10 and does not
    // come back to its rest height.
    w.Move("body", {{0, {0, -0.12f, 0}}, {0.5f, {0, -0.10f, 0}}, {1, {0, -0.12f, 0}}}, 2);
    // Two equal keys hold a fixed pose through the whole clip; the same device is used below
    // wherever a part has to stay put.
    w.Turn("body", {{0, {-4, 0, 0}}, {1, {-4, 0, 0}}});
    w.Turn("body/abdomen", {{0, {-6, 0, 0}}, {1, {-6, 0, 0}}});
    k.swim = w.Done();
  }
  {
    // Drops and curls its legs up over itself.
    const float D = EnemyAnimator::DeadLength(Kind::kEnemySpider);
    // The clip does not loop, so it may end in another pose than it starts in.
    ClipWriter w(m, "Dead", D, false);
    w.Move("body", {{0, O}, {0.3f, {0, 0.03f, 0}}, {0.8f, {0, -0.16f, 0}}, {1, {0, -0.17f, 0}}});
    w.Turn("body", {{0, O}, {0.3f, {-8, 0, 4}}, {1, {4, 0, 8}}});
    for (const std::string& leg : legs) {
      // The front two pairs turn back and the rear two forward, so the feet draw together as they
      // rise.
      const float toMiddle = IndexOf(leg) <= 2 ? -8.0f : 8.0f;
      w.Turn(leg, {{0, O}, {0.4f, LegTurn(leg, 0, 20)}, {1, LegTurn(leg, toMiddle, 48)}});
    }
    w.Turn("body/abdomen", {{0, O}, {1, {10, 0, 0}}});
    Jaws(w, mouth, {{0, 0}, {1, 18}});
    k.dead = w.Done();
  }
  return k;
}

// ---- plant monster ----------------------------------------------------------------------

KindClips Plant(const Transform* m, float T) {
  // Each part hangs under the one before it, so turns build on one another along the stem: the
  // lunge's 22, 18 and 4 degrees together throw the head forward.
  const std::string lower = "body/stem/lower", upper = lower + "/upper", head = upper + "/head";
  const std::string jawUp = head + "/jawUpper", jawDown = head + "/jawLower";
  const std::vector<std::string> leaves = {lower + "/leafL", lower + "/leafR"};
  KindClips k;
  {
    ClipWriter w(m, "Idle", T, true);
    w.Turn(lower, {{0, O}, {0.25f, {2, 0, 4}}, {0.5f, O}, {0.75f, {-2, 0, -4}}, {1, O}});
    w.Turn(upper, {{0, O}, {0.3f, {0, 0, -3}}, {0.55f, O}, {0.8f, {0, 0, 3}}, {1, O}});
    w.Turn(head, {{0, O}, {0.35f, {0, 8, 0}}, {0.85f, {0, -8, 0}}, {1, O}});
    w.Turn(jawUp, {{0, O}, {0.5f, {-6, 0, 0}}, {1, O}});
    w.Turn(jawDown, {{0, O}, {0.5f, {5, 0, 0}}, {1, O}});
    TurnAll(w, leaves, {{0, O}, {0.5f, {0, 0, 8}}, {1, O}});
    k.idle = w.Done();
  }
  {
    // Roused: it leans toward the creature, sways hard and chatters its jaws.
    ClipWriter w(m, "Run", T, true);
    // The lean is written into each key, as offsets count from the rest pose and not from another
    // clip. Dropping it from one key would make the stem nod upright there.
    w.Turn(lower,
           {{0, {6, 0, 0}},
            {0.25f, {8, 0, 6}},
            {0.5f, {6, 0, 0}},
            {0.75f, {8, 0, -6}},
            {1, {6, 0, 0}}},
           2);
    w.Turn(upper,
           {{0, {4, 0, 0}},
            {0.25f, {4, 0, -4}},
            {0.5f, {4, 0, 0}},
            {0.75f, {4, 0, 4}},
            {1, {4, 0, 0}}},
           2);
    // A steady turn against the lean of the two stem parts, which keeps the head from tipping as
    // far as they do.
    w.Turn(head, {{0, {-6, 0, 0}}, {1, {-6, 0, 0}}});
    // The jaws open twice for each sway of the stem, four times in the clip.
    w.Turn(jawUp, {{0, O}, {0.5f, {-16, 0, 0}}, {1, O}}, 4);
    w.Turn(jawDown, {{0, O}, {0.5f, {14, 0, 0}}, {1, O}}, 4);
    TurnAll(w, leaves, {{0, O}, {0.5f, {0, 0, 14}}, {1, O}}, 2);
    k.run = w.Done();
  }
  {
    // Draws back with its jaws wide, lunges and snaps them shut.
    ClipWriter w(m, "Attack", T, true);
    w.Turn(lower, Strike({-10, 0, 0}, {22, 0, 0}), 2);
    w.Turn(upper, Strike({-12, 0, 0}, {18, 0, 0}), 2);
    w.Turn(head, Strike({-12, 0, 0}, {4, 0, 0}), 2);
    w.Turn(jawUp, Strike({-30, 0, 0}, {18, 0, 0}), 2);
    // The lower jaw opens with positive X and the upper with negative, so their signs are opposite
    // at each key. Both share Strike's times and meet on the blow.
    w.Turn(jawDown, Strike({26, 0, 0}, {-11, 0, 0}), 2);
    TurnAll(w, leaves, Strike({0, 0, 18}, {0, 0, -10}), 2);
    k.attack = w.Done();
  }
  return k;
}

// ---- bee --------------------------------------------------------------------------------

void BeeWings(ClipWriter& w) {
  // Eight full strokes per clip. With the bee's beat of 0.8 seconds a stroke takes 0.1 second, and
  // changing the beat changes the wing speed too.
  TurnAll(w, {"body/wingL", "body/wingR"}, {{0, {0, 0, -30}}, {0.5f, {0, 0, 38}}, {1, {0, 0, -30}}},
          8);
}

KindClips Bee(const Transform* m, float T) {
  const auto legs = LegPaths(3);
  const std::string mouth = "body/head/mouth";
  // Legs hang below the body in flight.
  const std::vector<std::pair<float, std::pair<float, float>>> dangle = {
      {0, {-18, -12}}, {0.5f, {-14, -8}}, {1, {-18, -12}}};
  KindClips k;
  {
    ClipWriter w(m, "Idle", T, true);
    TurnAll(w, {"body/wingL", "body/wingR"}, {{0, O}, {0.5f, {0, 0, 12}}, {1, O}}, 2);
    w.Turn("body/abdomen", {{0, O}, {0.5f, {4, 0, 0}}, {1, O}});
    w.Turn("body/head/antennaL", {{0, O}, {0.5f, {-10, 0, 0}}, {1, O}});
    // Starts where the left antenna is at half time, so one is back while the other is at rest.
    w.Turn("body/head/antennaR", {{0, {-10, 0, 0}}, {0.5f, O}, {1, {-10, 0, 0}}});
    w.Turn("body/head", {{0, O}, {0.25f, {0, 6, 0}}, {0.75f, {0, -6, 0}}, {1, O}});
    w.Move("body", {{0, O}, {0.5f, {0, 0.008f, 0}}, {1, O}});
    k.idle = w.Done();
  }
  {
    ClipWriter w(m, "Run", T, true);
    BeeWings(w);
    w.Turn("body", {{0, {8, 0, 0}}, {0.5f, {6, 0, 0}}, {1, {8, 0, 0}}}, 2);
    w.Move("body", {{0, O}, {0.5f, {0, 0.02f, 0}}, {1, O}}, 4);
    Legs(w, legs, dangle, 2);
    w.Turn("body/abdomen", {{0, {-6, 0, 0}}, {0.5f, O}, {1, {-6, 0, 0}}}, 2);
    TurnAll(w, {"body/head/antennaL", "body/head/antennaR"},
            {{0, {-20, 0, 0}}, {0.5f, {-16, 0, 0}}, {1, {-20, 0, 0}}}, 2);
    k.run = w.Done();
  }
  {
    // Hovering, it rears back and swings its sting forward under its body.
    ClipWriter w(m, "Attack", T, true);
    BeeWings(w);
    // The third argument keeps the body leaning by 4 degrees between blows, so the bee does not
    // straighten up to its rest pose at the loop's ends.
    w.Turn("body", Strike({-14, 0, 0}, {14, 0, 0}, {4, 0, 0}), 2);
    w.Move("body", Strike({0, 0.03f, -0.05f}, {0, -0.03f, 0.10f}), 2);
    // The abdomen swings to -50 just as the body pitches to +14; the opposite signs are what
    // brings the tail end forward underneath.
    w.Turn("body/abdomen", Strike({10, 0, 0}, {-50, 0, 0}, {-4, 0, 0}), 2);
    Legs(w, legs, dangle, 2);
    Jaws(w, mouth, StrikeJaws(12, 6), 2);
    k.attack = w.Done();
  }
  return k;
}

// ---- dragonfly --------------------------------------------------------------------------

const std::vector<std::string>& DragonflyTail() {
  // Paths run from the root to the tip, each segment a child of the last. An equal turn on all
  // five therefore adds up along the tail: 2 degrees each make about 10 at the tip. The list is
  // static, so the returned reference stays valid.
  static const std::vector<std::string> tail = {
      "body/tail", "body/tail/tail2", "body/tail/tail2/tail3", "body/tail/tail2/tail3/tail4",
      "body/tail/tail2/tail3/tail4/tail5"};
  return tail;
}

// The front pair and the back pair beat against each other.
void DragonflyWings(ClipWriter& w) {
  // The back pair's keys are the front pair's shifted by half a stroke: one is at -26 when the
  // other is at 32. Both need the same number of cycles to stay opposed.
  const Keys front = {{0, {0, 0, -26}}, {0.5f, {0, 0, 32}}, {1, {0, 0, -26}}};
  const Keys back = {{0, {0, 0, 32}}, {0.5f, {0, 0, -26}}, {1, {0, 0, 32}}};
  TurnAll(w, {"body/wingFL", "body/wingFR"}, front, 6);
  TurnAll(w, {"body/wingBL", "body/wingBR"}, back, 6);
}

KindClips Dragonfly(const Transform* m, float T) {
  const auto legs = LegPaths(3);
  const std::string mouth = "body/head/mouth";
  // Two equal keys keep the legs folded back during flight.
  const std::vector<std::pair<float, std::pair<float, float>>> tucked = {{0, {-22, 14}},
                                                                         {1, {-22, 14}}};
  KindClips k;
  {
    ClipWriter w(m, "Idle", T, true);
    TurnAll(w, {"body/wingFL", "body/wingFR"}, {{0, O}, {0.5f, {0, 0, 4}}, {1, O}}, 2);
    TurnAll(w, {"body/wingBL", "body/wingBR"}, {{0, {0, 0, 4}}, {0.5f, O}, {1, {0, 0, 4}}}, 2);
    TurnAll(w, DragonflyTail(), {{0, O}, {0.5f, {2, 0, 0}}, {1, O}});
    w.Turn("body/head", {{0, O}, {0.3f, {0, 10, 0}}, {0.7f, {0, -10, 0}}, {1, O}});
    w.Move("body", {{0, O}, {0.5f, {0, 0.006f, 0}}, {1, O}});
    k.idle = w.Done();
  }
  {
    ClipWriter w(m, "Run", T, true);
    DragonflyWings(w);
    w.Turn("body", {{0, {5, 0, 0}}, {1, {5, 0, 0}}});
    // Small as they look, these offsets reach five nested segments, so the tip moves much more
    // than the root. The same holds for the 4 and -4 of the attack.
    TurnAll(w, DragonflyTail(), {{0, {-2, 0, 0}}, {0.5f, {2, 0, 0}}, {1, {-2, 0, 0}}}, 2);
    Legs(w, legs, tucked);
    k.run = w.Done();
  }
  {
    ClipWriter w(m, "Attack", T, true);
    DragonflyWings(w);
    w.Turn("body", Strike({-10, 0, 0}, {12, 0, 0}), 2);
    w.Move("body", Strike({0, 0.02f, -0.04f}, {0, -0.02f, 0.10f}), 2);
    w.Turn("body/head", Strike({-12, 0, 0}, {10, 0, 0}), 2);
    TurnAll(w, DragonflyTail(), Strike({4, 0, 0}, {-4, 0, 0}), 2);
    Legs(w, legs, tucked);
    Jaws(w, mouth, StrikeJaws(16, 6), 2);
    k.attack = w.Done();
  }
  return k;
}

// ---- rhino beetle -----------------------------------------------------------------------

KindClips RhinoBeetle(const Transform* m, float T) {
  const auto legs = LegPaths(3);
  const std::string mouth = "body/head/mouth";
  KindClips k;
  {
    ClipWriter w(m, "Idle", T, true);
    w.Move("body", {{0, O}, {0.5f, {0, 0.01f, 0}}, {1, O}});
    w.Turn("body/head", {{0, O}, {0.3f, {0, 5, 0}}, {0.7f, {0, -5, 0}}, {1, O}});
    Jaws(w, mouth, {{0, 0}, {0.5f, 6}, {1, 0}});
    k.idle = w.Done();
  }
  {
    ClipWriter w(m, "Run", T, true);
    Gait(w, legs, 2, 14, 12);
    w.Move("body", {{0, O}, {0.5f, {0, -0.025f, 0}}, {1, O}}, 4);
    w.Turn("body", {{0, O}, {0.25f, {0, 0, 2}}, {0.5f, O}, {0.75f, {0, 0, -2}}, {1, O}}, 2);
    w.Turn("body/head", {{0, O}, {0.5f, {3, 0, 0}}, {1, O}}, 2);
    k.run = w.Done();
  }
  {
    // Lowers its head and tosses the great horn up into the prey.
    ClipWriter w(m, "Attack", T, true);
    // The wind-up goes down and the blow goes up, the reverse of the other biters, because the
    // horn strikes from below. The body's pitch further on has its signs reversed for the same
    // reason.
    w.Turn("body/head", Strike({18, 0, 0}, {-26, 0, 0}), 2);
    w.Move("body", Strike({0, 0, -0.08f}, {0, 0.02f, 0.18f}), 2);
    w.Turn("body", Strike({4, 0, 0}, {-5, 0, 0}), 2);
    for (const char* leg : {"body/legL1", "body/legR1"})
      w.Turn(leg, Strike(LegTurn(leg, -6, 0), LegTurn(leg, 10, 8)), 2);
    Jaws(w, mouth, StrikeJaws(14, 8), 2);
    k.attack = w.Done();
  }
  {
    // Rolls onto its side, legs curling in.
    const float D = EnemyAnimator::DeadLength(Kind::kEnemyRhinoBeetle);
    ClipWriter w(m, "Dead", D, false);
    w.Move("body",
           {{0, O}, {0.3f, {0, 0.04f, 0}}, {0.8f, {0.1f, -0.06f, 0}}, {1, {0.1f, -0.08f, 0}}});
    // The roll passes its final angle and comes back, 82, 86, then 84 degrees, so the heavy body
    // seems to rock before it lies still. The sideways shift in the move above is keyed at the
    // same 0.8.
    w.Turn("body",
           {{0, O}, {0.3f, {-6, 0, 6}}, {0.8f, {0, 0, 82}}, {0.9f, {0, 0, 86}}, {1, {0, 0, 84}}});
    for (const std::string& leg : legs) {
      // The two sides fold by different amounts because the body lies on its side. The negative
      // lift below makes the legs close under the belly: a left leg ends at (0, 10, 70), a right
      // one at (0, -10, -40).
      const float curl = SideOf(leg) < 0 ? 70.0f : 40.0f;
      w.Turn(leg, {{0, O}, {0.5f, LegTurn(leg, 6, -15)}, {1, LegTurn(leg, 10, -curl)}});
    }
    w.Turn("body/head", {{0, O}, {1, {18, 0, 0}}});
    Jaws(w, mouth, {{0, 0}, {1, 16}});
    k.dead = w.Done();
  }
  return k;
}

// ---- scorpion ---------------------------------------------------------------------------

const std::vector<std::string>& ScorpionTail() {
  static const std::vector<std::string> tail = {
      "body/tail", "body/tail/tail2", "body/tail/tail2/tail3", "body/tail/tail2/tail3/tail4",
      "body/tail/tail2/tail3/tail4/tail5"};
  return tail;
}

KindClips Scorpion(const Transform* m, float T) {
  const auto legs = LegPaths(4);
  const std::vector<std::string> claws = {"body/head/clawL", "body/head/clawR"};
  const std::vector<std::string> fingers = {"body/head/clawL/hand/finger",
                                            "body/head/clawR/hand/finger"};
  const auto& tail = ScorpionTail();
  // A claw swings outward about Y by +side degrees; a finger opens the same way.
  auto sided = [](const std::string& path, const Keys& keys) {
    Keys out = keys;
    // A finger's path ends in no side letter, so it is cut back to its claw:
    // "body/head/clawL/hand/finger" becomes "body/head/clawL". A claw's own path has no "/hand"
    // and is used whole.
    const float side = static_cast<float>(SideOf(path.substr(0, path.find("/hand"))));
    // Only the turn about Y is mirrored; X raises or lowers both claws alike and keeps its sign.
    for (Key& k : out) k.offset.y *= side;
    return out;
  };
  KindClips k;
  {
    ClipWriter w(m, "Idle", T, true);
    // The root alone sways sideways and carries the rest of the tail with it. Its X turn peaks at
    // 3 at half time, together with the other segments, so the tail curls as one.
    w.Turn(tail[0],
           {{0, O}, {0.25f, {1.5f, 4, 0}}, {0.5f, {3, 0, 0}}, {0.75f, {1.5f, -4, 0}}, {1, O}});
    for (size_t i = 1; i < tail.size(); ++i) w.Turn(tail[i], {{0, O}, {0.5f, {3, 0, 0}}, {1, O}});
    for (const std::string& c : claws) w.Turn(c, sided(c, {{0, O}, {0.5f, {0, 5, 0}}, {1, O}}));
    for (const std::string& f : fingers)
      w.Turn(f, sided(f, {{0, O}, {0.3f, {0, 8, 0}}, {0.6f, O}, {1, O}}));
    w.Move("body", {{0, O}, {0.5f, {0, 0.006f, 0}}, {1, O}});
    k.idle = w.Done();
  }
  {
    ClipWriter w(m, "Run", T, true);
    Gait(w, legs, 2, 14, 14);
    // These offsets turn about X only, so they need no mirroring and can skip `sided`.
    TurnAll(w, claws, {{0, {-8, 0, 0}}, {0.5f, {-10, 0, 0}}, {1, {-8, 0, 0}}}, 2);
    w.Turn(tail[0], {{0, O}, {0.25f, {0, 6, 0}}, {0.5f, O}, {0.75f, {0, -6, 0}}, {1, O}}, 2);
    w.Move("body", {{0, O}, {0.5f, {0, -0.012f, 0}}, {1, O}}, 4);
    k.run = w.Done();
  }
  {
    // Cocks the tail back and whips the sting forward over its head; the pincers open wide and
    // snap shut.
    ClipWriter w(m, "Attack", T, true);
    w.Turn(tail[0], Strike({-12, 0, 0}, {12, 0, 0}), 2);
    // Four nested segments follow the root, so the bends add up: about -12 - 4 * 8 = -44 degrees
    // when cocked and 12 + 4 * 12 = 60 at the sting. A small change per segment moves the tip a
    // lot.
    for (size_t i = 1; i < tail.size(); ++i) w.Turn(tail[i], Strike({-8, 0, 0}, {12, 0, 0}), 2);
    for (const std::string& c : claws) w.Turn(c, sided(c, Strike({-15, 12, 0}, {-6, -6, 0})), 2);
    for (const std::string& f : fingers) w.Turn(f, sided(f, Strike({0, 20, 0}, {0, -12, 0})), 2);
    w.Move("body", Strike({0, 0.01f, -0.03f}, {0, -0.01f, 0.06f}), 2);
    k.attack = w.Done();
  }
  {
    const float D = EnemyAnimator::DeadLength(Kind::kEnemyScorpion);
    ClipWriter w(m, "Dead", D, false);
    w.Move("body", {{0, O}, {0.3f, {0, 0.02f, 0}}, {1, {0, -0.08f, 0}}});
    w.Turn("body", {{0, O}, {0.3f, {-4, 0, -4}}, {1, {2, 0, 12}}});
    // The tail sinks flat behind it.
    w.Turn(tail[0], {{0, O}, {0.3f, {-6, 0, 0}}, {1, {-34, 0, 0}}});
    // Together with the root's -34 this takes about 138 degrees of curl out of the tail. The
    // intermediate key at 0.3 makes it twitch evenly before it gives way.
    for (size_t i = 1; i < tail.size(); ++i)
      w.Turn(tail[i], {{0, O}, {0.3f, {-6, 0, 0}}, {1, {-26, 0, 0}}});
    for (const std::string& c : claws) w.Turn(c, sided(c, {{0, O}, {1, {12, 10, 0}}}));
    Legs(w, legs, {{0, {0, 0}}, {1, {0, -30}}});
    k.dead = w.Done();
  }
  return k;
}

// ---- ant --------------------------------------------------------------------------------

KindClips Ant(const Transform* m, float T) {
  const auto legs = LegPaths(3);
  const std::string mouth = "body/head/mouth";
  const std::vector<std::string> antennae = {"body/head/antennaL", "body/head/antennaR"};
  KindClips k;
  {
    ClipWriter w(m, "Idle", T, true);
    w.Turn(antennae[0], {{0, O}, {0.5f, {-10, 0, 0}}, {1, O}});
    w.Turn(antennae[1], {{0, {-10, 0, 0}}, {0.5f, O}, {1, {-10, 0, 0}}});
    w.Turn("body/head", {{0, O}, {0.25f, {0, 6, 0}}, {0.75f, {0, -6, 0}}, {1, O}});
    Jaws(w, mouth, {{0, 0}, {0.5f, 8}, {1, 0}});
    w.Move("body", {{0, O}, {0.5f, {0, 0.004f, 0}}, {1, O}});
    k.idle = w.Done();
  }
  {
    ClipWriter w(m, "Run", T, true);
    // Four gait cycles in a 0.8 second clip make a quick step of 0.2 seconds. The body's bob below
    // has eight, to keep one dip per group of legs; change the two together.
    Gait(w, legs, 4, 20, 16);
    TurnAll(w, antennae, {{0, {-10, 0, 0}}, {0.5f, {-4, 0, 0}}, {1, {-10, 0, 0}}}, 4);
    w.Turn("body/abdomen", {{0, O}, {0.25f, {0, 3, 0}}, {0.5f, O}, {0.75f, {0, -3, 0}}, {1, O}}, 4);
    w.Move("body", {{0, O}, {0.5f, {0, -0.008f, 0}}, {1, O}}, 8);
    k.run = w.Done();
  }
  {
    ClipWriter w(m, "Attack", T, true);
    w.Turn("body/head", Strike({-12, 0, 0}, {10, 0, 0}), 2);
    w.Move("body", Strike({0, 0.01f, -0.02f}, {0, -0.005f, 0.04f}), 2);
    w.Turn("body/abdomen", Strike({-8, 0, 0}, {6, 0, 0}), 2);
    Jaws(w, mouth, StrikeJaws(25, 10), 2);
    k.attack = w.Done();
  }
  return k;
}

// ---- clan member ------------------------------------------------------------------------

KindClips Clan(const Transform* m, float T) {
  // The spear hangs under the right hand, so it follows each turn and move of that arm, and its
  // own curve only sets its angle in the hand.
  const std::string spear = "body/armR/hand/spear";
  const std::vector<std::string> antennae = {"body/head/antennaL", "body/head/antennaR"};
  KindClips k;
  {
    ClipWriter w(m, "Idle", T, true);
    w.Move("body", {{0, O}, {0.5f, {0, 0.01f, 0}}, {1, O}});
    w.Turn("body", {{0, O}, {0.5f, {1.5f, 0, 0}}, {1, O}});
    w.Turn("body/head", {{0, O}, {0.3f, {0, 8, 0}}, {0.7f, {0, -8, 0}}, {1, O}});
    w.Turn("body/armR", {{0, O}, {0.5f, {-3, 0, 0}}, {1, O}});
    w.Turn("body/armL", {{0, O}, {0.5f, {3, 0, 0}}, {1, O}});
    TurnAll(w, antennae, {{0, O}, {0.5f, {-6, 0, 0}}, {1, O}});
    k.idle = w.Done();
  }
  {
    // Strides leaning forward, the free arm swinging against the legs, the spear held high.
    ClipWriter w(m, "Run", T, true);
    // These legs have no number and hang straight down, so the gait helpers do not fit. They are
    // turned about X directly, half a cycle apart, and the left arm peaks against the left leg.
    w.Turn("body/legL", {{0, {-32, 0, 0}}, {0.5f, {24, 0, 0}}, {1, {-32, 0, 0}}}, 2);
    w.Turn("body/legR", {{0, {24, 0, 0}}, {0.5f, {-32, 0, 0}}, {1, {24, 0, 0}}}, 2);
    w.Turn("body/armL", {{0, {20, 0, 0}}, {0.5f, {-20, 0, 0}}, {1, {20, 0, 0}}}, 2);
    w.Turn("body/armR", {{0, {-10, 0, 0}}, {0.5f, {6, 0, 0}}, {1, {-10, 0, 0}}}, 2);
    w.Turn("body", {{0, {8, -4, 0}}, {0.5f, {8, 4, 0}}, {1, {8, -4, 0}}}, 2);
    w.Move("body", {{0, O}, {0.5f, {0, -0.03f, 0}}, {1, O}}, 4);
    k.run = w.Done();
  }
  {
    // The spear lowered to point at the prey, the shield up; it draws the spear back and thrusts,
    // stepping into each blow.
    ClipWriter w(m, "Attack", T, true);
    w.Turn(spear, {{0, {95, 0, 0}}, {1, {95, 0, 0}}});
    w.Turn("body/armR", Strike({-20, 0, 0}, {-30, 0, 0}, {-25, 0, 0}), 2);
    // The arm slides as well as turns: from -0.12 to 0.22 it travels 0.34 forward, and the body's
    // own move adds to that. The turn alone changes by only 10 degrees and would hardly thrust.
    w.Move("body/armR", Strike({0, 0, -0.12f}, {0, 0.02f, 0.22f}), 2);
    w.Turn("body/armL", {{0, {-30, 0, 0}}, {1, {-30, 0, 0}}});
    w.Turn("body", Strike({-2, 10, 0}, {10, -8, 0}, {4, 0, 0}), 2);
    w.Move("body", Strike({0, 0, -0.03f}, {0, -0.02f, 0.06f}), 2);
    // The bases of -10 here and 8 for the other leg keep the feet apart between blows, so each
    // step widens a stance that is already there.
    w.Turn("body/legL", Strike({-6, 0, 0}, {-24, 0, 0}, {-10, 0, 0}), 2);
    w.Turn("body/legR", Strike({6, 0, 0}, {14, 0, 0}, {8, 0, 0}), 2);
    k.attack = w.Done();
  }
  {
    // Low in the water, leaning into the strokes, the spear arm paddling half as hard.
    ClipWriter w(m, "Swim", T, true);
    w.Turn("body", {{0, {50, 0, 0}}, {1, {50, 0, 0}}});
    w.Move("body", {{0, {0, -0.55f, 0}}, {0.5f, {0, -0.50f, 0}}, {1, {0, -0.55f, 0}}}, 2);
    // Bends the neck back against the body's 50 degrees, leaving the head only about 10 degrees
    // from level.
    w.Turn("body/head", {{0, {-40, 0, 0}}, {1, {-40, 0, 0}}});
    // One stroke per clip against two kicks of the legs. The left arm sweeps 80 degrees and the
    // right 40, and they move in opposite directions.
    w.Turn("body/armL", {{0, {-100, 0, 0}}, {0.5f, {-20, 0, 0}}, {1, {-100, 0, 0}}});
    w.Turn("body/armR", {{0, {-30, 0, 0}}, {0.5f, {-70, 0, 0}}, {1, {-30, 0, 0}}});
    w.Turn("body/legL", {{0, {-15, 0, 0}}, {0.5f, {15, 0, 0}}, {1, {-15, 0, 0}}}, 2);
    w.Turn("body/legR", {{0, {15, 0, 0}}, {0.5f, {-15, 0, 0}}, {1, {15, 0, 0}}}, 2);
    k.swim = w.Done();
  }
  {
    // Falls on its back, arms flung out, the spear slipping.
    const float D = EnemyAnimator::DeadLength(Kind::kEnemyClan);
    ClipWriter w(m, "Dead", D, false);
    w.Turn(
        "body",
        {{0, O}, {0.25f, {6, 0, 0}}, {0.75f, {-80, 0, 6}}, {0.9f, {-84, 0, 6}}, {1, {-82, 0, 6}}});
    // The main drop shares the key at 0.75 with the fall's 80 degree turn, so the body reaches the
    // ground as it comes to lie flat. Retiming one without the other would leave it hanging or
    // sinking.
    w.Move("body", {{0, O},
                    {0.25f, {0, 0.02f, 0.03f}},
                    {0.75f, {0, -0.70f, -0.35f}},
                    {1, {0, -0.74f, -0.36f}}});
    w.Turn("body/head", {{0, O}, {1, {14, 0, 10}}});
    w.Turn("body/armL", {{0, O}, {1, {-70, 0, -20}}});
    w.Turn("body/armR", {{0, O}, {1, {-60, 0, 20}}});
    w.Turn(spear, {{0, O}, {1, {30, 0, 0}}});
    TurnAll(w, {"body/legL", "body/legR"}, {{0, O}, {0.75f, {-30, 0, 0}}, {1, {-24, 0, 0}}});
    k.dead = w.Done();
  }
  return k;
}

// ---- Moonpixy ---------------------------------------------------------------------------

// A creature's clip played `times` over in one, without its events (the creature's attack
// tells the creature when to strike; an enemy has no one listening).
Clip Repeat(const AnimationClip& source, int times, const std::string& name) {
  // The source clip is shared and const, so its curves are copied into a new one. The loop flag is
  // carried over.
  AnimationClip out(name, source.length * static_cast<float>(times), source.loop);
  for (const AnimationClip::Curve& curve : source.curves) {
    std::vector<AnimationClip::Keyframe> keys;
    for (int i = 0; i < times; ++i)
      for (const AnimationClip::Keyframe& k : curve.keys) {
        // A copy's key at 0 would coincide with the last key of the copy before it. A 0.5 second
        // clip with keys at 0, 0.25 and 0.5, played twice, gives 0, 0.25, 0.5, 0.75 and 1.
        if (i > 0 && k.time <= 0.0f) continue;
        // Values are taken as they are and not as offsets from this model's rest pose, so the clip
        // fits only a model with the same part paths and rest pose as the creature.
        keys.push_back({k.time + source.length * static_cast<float>(i), k.value});
      }
    out.AddCurve(curve.path, curve.property, std::move(keys), curve.smooth);
  }
  return std::make_shared<const AnimationClip>(std::move(out));
}

KindClips RogueMoonpixy(const Transform* m, float T) {
  const auto& wings = MoonpixyModel::WingPaths();
  const std::string mouth = "body/head/mouth";
  auto mandibles = [&](ClipWriter& w, const std::vector<std::pair<float, float>>& open,
                       int cycles) { Jaws(w, mouth, open, cycles, "mandibleL", "mandibleR"); };
  KindClips k;
  {
    ClipWriter w(m, "Idle", T, true);
    for (const std::string& wing : wings) {
      // Told apart by name, the back wings open less and 0.1 of the clip later: they peak at 0.45
      // and close at 0.8, the front ones at 0.35 and 0.7.
      const bool front = wing.find("wingF") != std::string::npos;
      const float lag = front ? 0.0f : 0.1f;
      w.Turn(wing, {{0, O}, {0.35f + lag, {0, 0, front ? 16.0f : 11.0f}}, {0.7f + lag, O}, {1, O}});
    }
    w.Turn("body/head", {{0, O}, {0.3f, {0, 7, 0}}, {0.75f, {-2, -6, 0}}, {1, O}});
    w.Move("body", {{0, O}, {0.5f, {0, 0.02f, 0}}, {1, O}});
    w.Turn("body/abdomen", {{0, O}, {0.5f, {3, 0, 0}}, {1, O}});
    k.idle = w.Done();
  }
  // Running is flying low and fast, as the creature does.
  const Clip flight = MoonpixyAnimator::Clip("Run");
  // Only whole flights are strung together, at least one, so the loop has no cut. The clip's
  // length can therefore differ from T: with T at 1.0 and a flight of 0.3 seconds, 3.33 rounds to
  // 3 and the clip lasts 0.9.
  k.run = Repeat(*flight, std::max(1, static_cast<int>(std::lround(T / flight->length))), "Run");
  {
    // Lunges twice with its wings flared, snapping its mandibles.
    ClipWriter w(m, "Attack", T, true);
    w.Move("body", Strike({0, 0.03f, -0.08f}, {0, -0.02f, 0.22f}), 2);
    w.Turn("body", Strike({-10, 0, 0}, {14, 0, 0}), 2);
    w.Turn("body/head", Strike({-16, 0, 0}, {20, 0, 0}), 2);
    TurnAll(w, wings, Strike({0, 0, 30}, {0, 0, 42}), 2);
    mandibles(w, StrikeJaws(16, 10), 2);
    for (const char* leg : {"body/legL1", "body/legR1"})
      w.Turn(leg, Strike(LegTurn(leg, 10, 20), LegTurn(leg, 18, 12)), 2);
    k.attack = w.Done();
  }
  // The creature's own clip is shared here without a copy, so its length is set there, and
  // DeadLength reads it from the same clip.
  k.dead = MoonpixyAnimator::Clip("Dead");
  return k;
}

KindClips MakeClips(Kind kind, const Transform* model) {
  const float T = EnemyAnimator::Beat(kind);
  switch (kind) {
    case Kind::kEnemySpider:
      return Spider(model, T);
    case Kind::kEnemyPlantMonster:
      return Plant(model, T);
    case Kind::kEnemyBee:
      return Bee(model, T);
    case Kind::kEnemyDragonFly:
      return Dragonfly(model, T);
    case Kind::kEnemyRhinoBeetle:
      return RhinoBeetle(model, T);
    case Kind::kEnemyScorpion:
      return Scorpion(model, T);
    case Kind::kEnemyAnt:
      return Ant(model, T);
    case Kind::kEnemyClan:
      return Clan(model, T);
    case Kind::kEnemyMoonpixy:
      return RogueMoonpixy(model, T);
    default:
      // A new kind needs a case here and in Beat, plus entries in HasDead, DeadLength or Swims if
      // it has those clips. Without asserts this branch yields null clips.
      assert(false && "no animation for this kind");
      return {};
  }
}

std::shared_ptr<const AnimatorGraph> MakeGraph(Kind kind, const Transform* model) {
  const KindClips clips = MakeClips(kind, model);
  const bool swims = EnemyAnimator::Swims(kind), dies = EnemyAnimator::HasDead(kind);
  AnimatorGraph g(std::string("Enemy ") + EnemyModels::Name(kind));
  for (const char* t : {"Idle", "Run", "Attack"}) g.AddTrigger(t);
  if (swims) g.AddTrigger("Swim");
  if (dies) g.AddTrigger("Dead");

  // "Dead" is left out on purpose: "Run", "Attack" and "Swim" have no transition out of it, so a
  // late trigger cannot set a dead enemy moving. Only "Idle", which is reached from any state,
  // brings it back.
  std::vector<std::string> living = {"Idle", "Run", "Attack"};
  g.AddState("Idle", clips.idle);
  g.AddState("Run", clips.run);
  g.AddState("Attack", clips.attack);
  if (swims) {
    g.AddState("Swim", clips.swim);
    living.push_back("Swim");
  }
  if (dies) g.AddState("Dead", clips.dead);
  g.defaultState = "Idle";

  // "Idle" comes first, so that one arriving with another trigger gives way to it next frame.
  g.AddAnyStateTransition("Idle").If("Idle").Duration(0.2f);
  if (dies) g.AddAnyStateTransition("Dead").If("Dead").Duration(0.1f);
  // The target may be the state it starts from, so a trigger for the state that plays starts it
  // afresh.
  for (const std::string& from : living) {
    g.AddTransition(from, "Run").If("Run").Duration(0.15f);
    // The shortest blend, so the pose has settled well before the first blow. In a 0.8 second
    // attack that blow comes at 0.34 seconds.
    g.AddTransition(from, "Attack").If("Attack").Duration(0.08f);
    if (swims) g.AddTransition(from, "Swim").If("Swim").Duration(0.25f);
  }
  return std::make_shared<const AnimatorGraph>(std::move(g));
}

}  // namespace

// Length in seconds of a kind's looping clips; only the rogue's "Run" is rounded to whole flights.
// An attack clip holds two strikes, so a beat of 1.0 means a blow each 0.5 seconds. The value is
// built into the clips when the graph is made.
float EnemyAnimator::Beat(Kind kind) {
  switch (kind) {
    case Kind::kEnemySpider:
      return 1.0f;
    case Kind::kEnemyPlantMonster:
      return 1.6f;
    case Kind::kEnemyBee:
      return 0.8f;
    case Kind::kEnemyDragonFly:
      return 0.8f;
    case Kind::kEnemyRhinoBeetle:
      return 1.4f;
    case Kind::kEnemyScorpion:
      return 1.2f;
    case Kind::kEnemyAnt:
      return 0.8f;
    case Kind::kEnemyClan:
      return 1.2f;
    case Kind::kEnemyMoonpixy:
      // Follows the creature's attack length, so a change there also retimes the rogue.
      return MoonpixyAnimator::kAttackLength;
    default:
      return 1.0f;
  }
}

// Must name just the kinds whose builder sets `dead`. One too many adds a state with a null clip;
// one too few leaves a clip that cannot be reached.
bool EnemyAnimator::HasDead(Kind kind) {
  switch (kind) {
    case Kind::kEnemySpider:
    case Kind::kEnemyRhinoBeetle:
    case Kind::kEnemyScorpion:
    case Kind::kEnemyClan:
    case Kind::kEnemyMoonpixy:
      return true;
    default:
      return false;
  }
}

bool EnemyAnimator::Swims(Kind kind) {
  return kind == Kind::kEnemySpider || kind == Kind::kEnemyClan;
}

// The builders pass this as the length of their "Dead" clip, so it is the real playing time. It
// has a case for each kind that HasDead accepts and is 0 for the others.
float EnemyAnimator::DeadLength(Kind kind) {
  switch (kind) {
    case Kind::kEnemySpider:
      return 1.0f;
    case Kind::kEnemyRhinoBeetle:
      return 1.4f;
    case Kind::kEnemyScorpion:
      return 1.2f;
    case Kind::kEnemyClan:
      return 1.4f;
    case Kind::kEnemyMoonpixy:
      return MoonpixyAnimator::Clip("Dead")->length;
    default:
      return 0.0f;
  }
}

// The model matters only on the first call for a kind, when its rest pose is measured; later calls
// return the stored graph and ignore it. The graph keeps no pointer to the model, which may be
// destroyed afterwards.
std::shared_ptr<const AnimatorGraph> EnemyAnimator::Graph(Kind kind, const GameObject& model) {
  static std::map<Kind, std::shared_ptr<const AnimatorGraph>> graphs;
  auto found = graphs.find(kind);
  if (found != graphs.end()) return found->second;
  auto graph = MakeGraph(kind, model.transform());
  graphs.emplace(kind, graph);
  return graph;
}

// Each model gets an Animator of its own while the graph behind it is shared. The model must not
// be null, and its parts must already be in place if it is the first of its kind.
platform::Animator* EnemyAnimator::Attach(Kind kind, GameObject* model) {
  return model->AddComponent<platform::Animator>(Graph(kind, *model));
}
