/*
 * Checks how a virtual joystick turns touches, mouse, keys and a gamepad stick into start, move
 * and end notices. A test posts input, runs a frame so the stick can act on it, then compares the
 * notices that a listener has logged, in order, with the expected ones. The fixture's numbers make
 * results easy to work out by hand: the offset from the centre is divided by a radius of 50 px to
 * give the axis, which is then multiplied per component by a speed of (6, 4) to give the vector.
 * State carries over between steps within a test, so the order of posts and frames matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/kits/VirtualJoystick.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// One logged notice, with the axis and vector copied out of the event so they can be read after
// the handler has returned.
struct Received {
  std::string kind;
  Vector2 axis;
  Vector2 vector;
};

// Listens to the joystick the way the gameplay controller does: three methods by identity.
class JoystickListener : public Component {
 public:
  void On_JoystickMoveStart(const JoystickEvent& e) { got.push_back({"start", e.axis, e.vector}); }
  void On_JoystickMove(const JoystickEvent& e) { got.push_back({"move", e.axis, e.vector}); }
  void On_JoystickMoveEnd(const JoystickEvent& e) { got.push_back({"end", e.axis, e.vector}); }
  bool WantsUpdate() const override { return false; }

  // Drops the values and keeps the order, so a whole sequence can be checked with one comparison;
  // a missing, extra or misplaced notice then fails it.
  std::vector<std::string> Kinds() const {
    std::vector<std::string> k;
    for (auto& r : got) k.push_back(r.kind);
    return k;
  }
  std::vector<Received> got;
};

using Kinds = std::vector<std::string>;

// The tolerance absorbs rounded expectations such as 0.70711f, which stays within 1e-4 even after
// multiplying by a speed of 6.
void ExpectNear(const Vector2& a, const Vector2& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
}

class JoystickTest : public ::testing::Test {
 protected:
  JoystickTest() {
    stickObject = GameObject::Create("joystick");
    stick = stickObject->AddComponent<VirtualJoystick>();
    stick->area = ScreenRect{0, 0, 200, 200};  // centre (100, 100)
    stick->radius = 50.0f;
    stick->speed = Vector2(6.0f, 4.0f);  // unequal, so a swapped axis shows
    listener = GameObject::Create("controller")->AddComponent<JoystickListener>();
    stick->onMoveStart.Add(listener, &JoystickListener::On_JoystickMoveStart);
    stick->onMove.Add(listener, &JoystickListener::On_JoystickMove);
    stick->onMoveEnd.Add(listener, &JoystickListener::On_JoystickMoveEnd);
    // One frame passes before any input is posted, so a test's first notice comes from its own
    // input.
    tw.StepFrames(1);
  }
  void Frame() { tw.StepFrames(1); }

  testing_support::TestWorld tw;
  GameObject* stickObject;
  VirtualJoystick* stick;
  JoystickListener* listener;
};

TEST_F(JoystickTest, TouchInsideTheAreaStartsMovesEveryFrameAndEndsOnRelease) {
  Input::PostTouch(7, {150, 100}, TouchPhase::kBegan);
  Frame();
  Frame();  // held still: still a move
  Input::PostTouch(7, {100, 125}, TouchPhase::kMoved);
  Frame();
  // The knob offset is in pixels from the centre, not divided by the radius: (100, 125) - (100,
  // 100) = (0, 25), while the axis checked below is 0.5.
  EXPECT_EQ(stick->knobOffset(), Vector2(0, 25));
  Input::PostTouch(7, {100, 125}, TouchPhase::kEnded);
  Frame();
  Frame();  // nothing more once released

  // This has to be a fatal assertion: the lines below index the log up to 3, which would be out of
  // range if notices were missing.
  ASSERT_EQ(listener->Kinds(), (Kinds{"start", "move", "move", "end"}));
  ExpectNear(listener->got[0].axis, {1, 0}, "start axis");
  ExpectNear(listener->got[0].vector, {6, 0}, "start vector");
  ExpectNear(listener->got[1].vector, {6, 0}, "unchanged move");
  ExpectNear(listener->got[2].axis, {0, 0.5f}, "moved axis");
  ExpectNear(listener->got[2].vector, {0, 2}, "moved vector");
  ExpectNear(listener->got[3].vector, {0, 0}, "end vector");
  EXPECT_FALSE(stick->isHeld());
}

TEST_F(JoystickTest, OnlyAPressThatBeginsInsideTheAreaTakesTheStick) {
  Input::PostTouch(1, {300, 300}, TouchPhase::kBegan);  // outside
  Frame();
  Input::PostTouch(1, {100, 100}, TouchPhase::kMoved);  // slides in
  Frame();
  EXPECT_TRUE(listener->got.empty());

  // A second finger inside takes it; the first one is ignored throughout.
  Input::PostTouch(2, {100, 50}, TouchPhase::kBegan);
  Frame();
  // Finger 1 is now well to the right; had it been followed, the last axis would be about (1, 0)
  // instead of finger 2's (0, -1).
  Input::PostTouch(1, {190, 100}, TouchPhase::kMoved);
  Frame();
  Input::PostTouch(1, {190, 100}, TouchPhase::kEnded);
  Frame();
  // Three frames since finger 2 came down give one start and two moves, and the release of finger
  // 1 adds no end.
  ASSERT_EQ(listener->Kinds(), (Kinds{"start", "move", "move"}));
  ExpectNear(listener->got[2].axis, {0, -1}, "second finger steers");
}

TEST_F(JoystickTest, AxisIsClampedToTheUnitCircleAndADynamicCentreFollowsTheFinger) {
  Input::PostTouch(1, {200, 200}, TouchPhase::kBegan);  // far corner: 141 px at 45 degrees
  Frame();
  ExpectNear(stick->axis(), {0.70711f, 0.70711f}, "clamped diagonal");
  // The speed is applied after clamping, so the vector is about (4.24, 2.83) and its direction
  // differs from the axis.
  ExpectNear(stick->vector(), {6 * 0.70711f, 4 * 0.70711f}, "per-axis speed");
  Input::PostTouch(1, {200, 200}, TouchPhase::kEnded);
  Frame();

  // The stick is released before the mode changes, so the next press sets a new centre at the
  // finger. From (20, 20) to (20, 45) is 25 px, or half the radius.
  stick->dynamicCentre = true;
  Input::PostTouch(2, {20, 20}, TouchPhase::kBegan);
  Frame();
  ExpectNear(stick->axis(), {0, 0}, "finger down is the centre");
  EXPECT_EQ(stick->centre(), Vector2(20, 20));
  Input::PostTouch(2, {20, 45}, TouchPhase::kMoved);
  Frame();
  ExpectNear(stick->axis(), {0, 0.5f}, "offset from where it came down");
}

TEST_F(JoystickTest, LeftMouseButtonDrivesTheStickLikeATouch) {
  Input::PostMouseMotion({300, 100}, {0, 0});
  Input::PostMouseButton(0, true);  // outside: ignored until released and pressed again
  Frame();
  // The button is still down as the pointer enters the area, the mouse counterpart of a finger
  // sliding in.
  Input::PostMouseMotion({125, 100}, {0, 0});
  Frame();
  EXPECT_TRUE(listener->got.empty());
  Input::PostMouseButton(0, false);
  Frame();

  Input::PostMouseButton(0, true);
  Frame();
  // The second argument is the change from the previous position: (100, 50) - (125, 100) = (-25,
  // -50).
  Input::PostMouseMotion({100, 50}, {-25, -50});
  Frame();
  Input::PostMouseButton(0, false);
  Frame();
  ASSERT_EQ(listener->Kinds(), (Kinds{"start", "move", "end"}));
  ExpectNear(listener->got[0].vector, {3, 0}, "half right");
  ExpectNear(listener->got[1].vector, {0, -4}, "full down");
}

struct KeyCase {
  std::vector<KeyCode> keys;
  Vector2 axis;
};

// Each case presses its keys, holds them for two frames and releases them, giving exactly start,
// move and end. Two keys for the same direction count once: S, A and Left give (-d, -d), the same
// as S and A would.
TEST_F(JoystickTest, MovementKeysSteerWithDiagonalsNormalisedThenScaled) {
  const float d = 0.70710678f;
  const std::vector<KeyCase> cases = {
      {{KeyCode::kW}, {0, 1}},
      {{KeyCode::kDown}, {0, -1}},
      {{KeyCode::kA}, {-1, 0}},
      {{KeyCode::kRight}, {1, 0}},
      {{KeyCode::kW, KeyCode::kD}, {d, d}},
      {{KeyCode::kUp, KeyCode::kLeft}, {-d, d}},
      {{KeyCode::kS, KeyCode::kA, KeyCode::kLeft}, {-d, -d}},
      {{KeyCode::kW, KeyCode::kS, KeyCode::kD}, {1, 0}},  // opposite keys cancel
  };
  for (const KeyCase& c : cases) {
    // The log is emptied per case because the checks below use fixed indexes 0 and 1.
    listener->got.clear();
    for (KeyCode k : c.keys) Input::PostKey(k, true);
    Frame();
    Frame();
    for (KeyCode k : c.keys) Input::PostKey(k, false);
    Frame();
    // Failure messages name the case by its first key and its number of keys.
    std::string name = KeyName(c.keys[0]) + std::string("+") + std::to_string(c.keys.size());
    ASSERT_EQ(listener->Kinds(), (Kinds{"start", "move", "end"})) << name;
    ExpectNear(listener->got[0].axis, c.axis, name.c_str());
    ExpectNear(listener->got[1].vector, c.axis * Vector2(6, 4), name.c_str());
  }

  // Only opposite keys: the stick stays at rest and nothing is raised.
  listener->got.clear();
  Input::PostKey(KeyCode::kW, true);
  Input::PostKey(KeyCode::kS, true);
  Frame();
  EXPECT_TRUE(listener->got.empty());
}

TEST_F(JoystickTest, GamepadStickHasADeadZoneAndIsRescaledPastIt) {
  // The dead zone applies to the length of the stick vector: sqrt(0.01 + 0.0225) is about 0.18,
  // which is below 0.2.
  Input::PostGamepadStick({0.1f, 0.15f});  // inside the 0.2 dead zone
  Frame();
  EXPECT_TRUE(listener->got.empty());
  Input::PostGamepadStick({0.6f, 0.0f});
  Frame();
  // Rescaling keeps the full range: (1 - 0.2) / 0.8 = 1, so a full push still reaches the speed of
  // 4 on y.
  Input::PostGamepadStick({0.0f, -1.0f});
  Frame();
  Input::PostGamepadStick({0.0f, 0.0f});
  Frame();
  ASSERT_EQ(listener->Kinds(), (Kinds{"start", "move", "end"}));
  ExpectNear(listener->got[0].axis, {0.5f, 0}, "(0.6 - 0.2) / 0.8");
  ExpectNear(listener->got[1].vector, {0, -4}, "full stick back");
}

// A change of source while something is still held shows up as a move with the new axis. The end
// comes only when the last source, the key, lets go.
TEST_F(JoystickTest, SwitchingBetweenInputsKeepsOneUnbrokenHold) {
  Input::PostKey(KeyCode::kW, true);
  Frame();
  Input::PostTouch(3, {50, 100}, TouchPhase::kBegan);  // the touch takes over
  Frame();
  EXPECT_EQ(stick->source(), VirtualJoystick::Source::kTouch);
  Input::PostTouch(3, {50, 100}, TouchPhase::kEnded);  // back to the held key
  Frame();
  EXPECT_EQ(stick->source(), VirtualJoystick::Source::kKeyboard);
  Input::PostKey(KeyCode::kW, false);
  Frame();
  ASSERT_EQ(listener->Kinds(), (Kinds{"start", "move", "move", "end"}));
  ExpectNear(listener->got[1].axis, {-1, 0}, "touch");
  ExpectNear(listener->got[2].axis, {0, 1}, "key again");
}

TEST_F(JoystickTest, DeactivationWhileHeldEndsAtOnceAndTheStickStaysQuietUntilBack) {
  Input::PostKey(KeyCode::kD, true);
  Frame();
  Frame();
  // The end is raised inside SetActive itself, so the listener is not left believing the stick is
  // held while no frames reach it.
  stickObject->SetActive(false);
  EXPECT_EQ(listener->Kinds(), (Kinds{"start", "move", "end"}));  // before any further frame
  Frame();
  Frame();
  EXPECT_EQ(listener->got.size(), 3u);
  // The D key was not released in the meantime, so the next frame begins a new hold with a start
  // rather than resuming with a move.
  stickObject->SetActive(true);
  Frame();
  EXPECT_EQ(listener->Kinds(), (Kinds{"start", "move", "end", "start"}));

  // Disabling the component behaves the same; disabling at rest raises nothing.
  stick->SetEnabled(false);
  Input::PostKey(KeyCode::kD, false);
  Frame();
  // No frame runs between enabling and disabling and the key is already up, so no hold begins and
  // no second end is due.
  stick->SetEnabled(true);
  stick->SetEnabled(false);
  EXPECT_EQ(listener->Kinds(), (Kinds{"start", "move", "end", "start", "end"}));
}

// A reset raises the end at once and drops the finger. That finger's later moves don't count as a
// press, even inside the area; a touch that begins is needed.
TEST_F(JoystickTest, ResetJoystickForgetsTheFingerUntilANewTouch) {
  Input::PostTouch(4, {150, 100}, TouchPhase::kBegan);
  Frame();
  stick->ResetJoystick();
  EXPECT_FALSE(stick->isHeld());
  Input::PostTouch(4, {160, 100}, TouchPhase::kMoved);  // the same finger keeps sliding
  Frame();
  Frame();
  EXPECT_EQ(listener->Kinds(), (Kinds{"start", "end"}));
  Input::PostTouch(4, {160, 100}, TouchPhase::kEnded);
  Input::PostTouch(5, {100, 150}, TouchPhase::kBegan);
  Frame();
  EXPECT_EQ(listener->Kinds(), (Kinds{"start", "end", "start"}));
  stick->ResetJoystick();
  stick->ResetJoystick();  // nothing held any more: no second end
  EXPECT_EQ(listener->Kinds(), (Kinds{"start", "end", "start", "end"}));
}

TEST_F(JoystickTest, AreaFromAReferenceLayoutScalesRectAndRadius) {
  // The scale multiplies the position, size and radius alike: the rect becomes (20, 20, 200, 200)
  // with its centre at 20 + 200 / 2 = 120, and the radius becomes 40 * 2 = 80.
  stick->SetAreaFromReference(ScreenRect{10, 10, 100, 100}, 40.0f, 2.0f);
  EXPECT_EQ(stick->area.center(), Vector2(120, 120));
  Input::PostTouch(1, {200, 120}, TouchPhase::kBegan);  // 80 px right of the scaled centre
  Frame();
  ExpectNear(stick->axis(), {1, 0}, "radius 80");
  Input::PostTouch(1, {200, 120}, TouchPhase::kEnded);
  Input::PostTouch(2, {5, 5}, TouchPhase::kBegan);  // inside the reference rect, outside the scaled
  Frame();
  Frame();
  EXPECT_EQ(listener->Kinds(), (Kinds{"start", "end"}));
}

}  // namespace
