/*
 * Gathers device events into one shared state and hands them out as a snapshot per frame. The Post
 * calls mark presses, releases, text, touches and movement as pending; BeginFrame turns them into
 * what the getters read and empties the queues. Between two BeginFrame calls the key answers
 * change only when a Use call takes a press away. The mouse position is the exception: it is
 * readable as soon as it is posted. Nothing here takes a lock, so all calls belong on one thread.
 */
#include "platform/input/Input.h"

#include <array>
#include <bitset>
#include <cctype>

namespace platform {
namespace {

constexpr int kKeys = static_cast<int>(KeyCode::kCount);
constexpr int kButtons = 3;
constexpr int kPadButtons = 16;
// One mouse pixel turns the "Mouse X" axis by this much.
constexpr float kMouseAxisPerPixel = 0.1f;

struct State {
  // One bit per key: the pending sets gather events between frames, and the other three are
  // rewritten by BeginFrame alone, apart from the Use calls and Reset. Mouse and gamepad buttons
  // follow the same scheme.
  std::bitset<kKeys> held, down, up, pendingDown, pendingUp;
  std::bitset<kButtons> mHeld, mDown, mUp, mPendingDown, mPendingUp;
  Vector2 mouse{0.0f}, pendingDelta{0.0f}, delta{0.0f};
  struct PendingTouch {
    int id;
    Vector2 pos;
    TouchPhase phase;
  };
  std::vector<PendingTouch> pendingTouches;
  std::vector<Touch> touches;
  std::vector<Touch> nextTouches;  // built each frame, then swapped in; keeps its capacity
  std::bitset<kPadButtons> pHeld, pDown, pUp, pPendingDown, pPendingUp;
  Vector2 stick{0.0f}, pendingStick{0.0f};
  std::string text, pendingText;
};

State& S() {
  static State s;
  return s;
}

// clang-format off
const char* const kNames[] = {
    "None", "Escape", "Return", "Space", "Tab", "Backspace", "LeftShift", "RightShift",
    "LeftControl", "LeftAlt", "Up", "Down", "Left", "Right",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
// clang-format on
static_assert(sizeof(kNames) / sizeof(kNames[0]) == kKeys);

int Index(KeyCode k) { return static_cast<int>(k); }

}  // namespace

const char* KeyName(KeyCode key) {
  int i = Index(key);
  return i >= 0 && i < kKeys ? kNames[i] : "None";
}

const char* KeyLabel(KeyCode key) {
  switch (key) {
    case KeyCode::kLeftShift: return "Shift";
    case KeyCode::kRightShift: return "R Shift";
    case KeyCode::kReturn: return "Enter";
    case KeyCode::kEscape: return "Esc";
    case KeyCode::kBackspace: return "Bksp";
    default: return KeyName(key);
  }
}

KeyCode KeyFromName(const std::string& name) {
  // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
  // plain char can hold.
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  std::string n = lower(name);
  // Starts past "None", so that name and an unknown one both end at kNone.
  for (int i = 1; i < kKeys; ++i) {
    if (lower(kNames[i]) == n) return static_cast<KeyCode>(i);
  }
  return KeyCode::kNone;
}

bool Input::GetKey(KeyCode k) { return S().held[Index(k)]; }
bool Input::GetKeyDown(KeyCode k) { return S().down[Index(k)]; }
bool Input::GetKeyUp(KeyCode k) { return S().up[Index(k)]; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < kButtons && S().mHeld[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kButtons && S().mDown[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kButtons && S().mUp[b]; }

float Input::GetAxis(const std::string& name) {
  // A movement of 25 pixels in the frame reads as 2.5.
  if (name == "Mouse X") return S().delta.x * kMouseAxisPerPixel;
  if (name == "Mouse Y") return S().delta.y * kMouseAxisPerPixel;
  return 0.0f;
}

Vector2 Input::mousePosition() { return S().mouse; }
int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int i) {
  auto& t = S().touches;
  return i >= 0 && i < static_cast<int>(t.size()) ? t[i] : Touch{};
}

void Input::PostKey(KeyCode k, bool down) {
  int i = Index(k);
  // Index 0 is kNone and is refused, so an unbound key never reads as pressed.
  if (i <= 0 || i >= kKeys) return;
  (down ? S().pendingDown : S().pendingUp).set(i);
}

void Input::PostMouseButton(int b, bool down) {
  if (b < 0 || b >= kButtons) return;
  (down ? S().mPendingDown : S().mPendingUp).set(b);
}

void Input::PostMouseMotion(Vector2 position, Vector2 delta) {
  S().mouse = position;
  // Movement adds up because several motion events can arrive in one frame; overwriting would lose
  // all but the last.
  S().pendingDelta += delta;
}

void Input::PostTouch(int id, Vector2 pos, TouchPhase phase) {
  S().pendingTouches.push_back({id, pos, phase});
}

Vector2 Input::gamepadStick() { return S().stick; }
bool Input::GetGamepadButton(int b) { return b >= 0 && b < kPadButtons && S().pHeld[b]; }
bool Input::GetGamepadButtonDown(int b) { return b >= 0 && b < kPadButtons && S().pDown[b]; }
bool Input::GetGamepadButtonUp(int b) { return b >= 0 && b < kPadButtons && S().pUp[b]; }
void Input::PostGamepadStick(Vector2 stick) { S().pendingStick = stick; }
void Input::PostGamepadButton(int b, bool down) {
  if (b < 0 || b >= kPadButtons) return;
  (down ? S().pPendingDown : S().pPendingUp).set(b);
}

const std::string& Input::inputString() { return S().text; }
void Input::PostText(const std::string& utf8) { S().pendingText += utf8; }

void Input::UseKeyDown(KeyCode k) {
  int i = Index(k);
  // Clears only the press edge. The key still reads as held, and since BeginFrame masks presses
  // with held, it cannot go down again before a release.
  if (i > 0 && i < kKeys) S().down.reset(i);
}
void Input::UseAllKeysDown() { S().down.reset(); }
void Input::UseGamepadButtonDown(int b) {
  if (b >= 0 && b < kPadButtons) S().pDown.reset(b);
}

void Input::BeginFrame() {
  State& s = S();
  // Swapping and then clearing lets the two strings trade buffers instead of copying the text.
  s.text.swap(s.pendingText);
  s.pendingText.clear();
  // Masking with the old held state drops repeated down events for a button already held. Both
  // edges must be worked out before pHeld changes below.
  s.pDown = s.pPendingDown & ~s.pHeld;
  // A release counts only if the button was held or pressed in this same batch, so a stray release
  // raises nothing.
  s.pUp = s.pPendingUp & (s.pHeld | s.pPendingDown);
  s.pHeld |= s.pPendingDown;
  // Releases apply after presses: a tap within one frame sets both pDown and pUp but leaves the
  // button not held.
  s.pHeld &= ~s.pPendingUp;
  s.pPendingDown.reset();
  s.pPendingUp.reset();
  // The stick is a level, not an event, so its pending value is kept and holds until the next
  // post. The mouse delta below is zeroed instead.
  s.stick = s.pendingStick;
  // A press and release inside one frame still counts as a press this frame.
  s.down = s.pendingDown & ~s.held;
  s.up = s.pendingUp & (s.held | s.pendingDown);
  s.held |= s.pendingDown;
  s.held &= ~s.pendingUp;
  s.pendingDown.reset();
  s.pendingUp.reset();
  s.mDown = s.mPendingDown & ~s.mHeld;
  s.mUp = s.mPendingUp & (s.mHeld | s.mPendingDown);
  s.mHeld |= s.mPendingDown;
  s.mHeld &= ~s.mPendingUp;
  s.mPendingDown.reset();
  s.mPendingUp.reset();
  s.delta = s.pendingDelta;
  s.pendingDelta = Vector2(0.0f);

  // Ended touches leave; the rest become stationary unless they move again.
  std::vector<Touch>& next = s.nextTouches;
  next.clear();
  for (Touch t : s.touches) {
    // A finished touch was readable for one whole frame before it is dropped here, so its id can
    // begin afresh in the events below.
    if (t.phase == TouchPhase::kEnded || t.phase == TouchPhase::kCanceled) continue;
    t.phase = TouchPhase::kStationary;
    t.deltaPosition = Vector2(0.0f);
    next.push_back(t);
  }
  for (auto& p : s.pendingTouches) {
    Touch* found = nullptr;
    for (Touch& t : next) {
      if (t.fingerId == p.id) found = &t;
    }
    if (!found) {
      // An event for an unknown finger is ignored unless it begins a touch, for example a late
      // move after the end.
      if (p.phase != TouchPhase::kBegan) continue;
      next.push_back(Touch{p.id, p.pos, Vector2(0.0f), TouchPhase::kBegan});
      continue;
    }
    // Deltas add up over the events of a frame: moves from x 10 to 14 and then to 20 give 4 + 6 =
    // 10.
    found->deltaPosition += p.pos - found->position;
    found->position = p.pos;
    // A touch that begins and moves in one frame stays kBegan, so readers do not miss its start.
    if (found->phase != TouchPhase::kBegan) found->phase = p.phase;
    // An end or cancel overrides even kBegan; otherwise the touch would never be dropped by the
    // loop above.
    if (p.phase == TouchPhase::kEnded || p.phase == TouchPhase::kCanceled) found->phase = p.phase;
  }
  s.pendingTouches.clear();
  // The old list's storage becomes the scratch list of the next frame.
  s.touches.swap(next);
}

// Pending events and held keys go too, so a key still down must be posted again to read as held.
void Input::Reset() { S() = State{}; }

}  // namespace platform
