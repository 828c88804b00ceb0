/*
 * Keeps desktop preferences in the store and pushes them into the running game. Setters write
 * first, then update the window, canvas scale or button keys; the camera values have no live copy
 * and are read through CameraFactor when needed. Getters go back to the store on each call, so
 * nothing is cached here. Key bindings run from the action table through GetKey to ApplyKeys,
 * which touches only objects in the current world, so it has to run again once another scene's
 * buttons exist.
 */
#include "progress/DesktopSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Screen.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/ButtonKey.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIInput.h"

using platform::KeyCode;
using platform::PlayerPrefs;

namespace {

// The keys stand beside the game's own and never share their names.
const std::string kFullScreen = "DesktopFullScreen";
const std::string kUIScale = "DesktopUIScale";
const std::string kSensitivity = "DesktopCameraSensitivity";
const std::string kInvert = "DesktopCameraInvert";
const std::string kKeyPrefix = "DesktopKey.";

float ReadFloat(const std::string& key, float fallback, float lo, float hi) {
  if (!PlayerPrefs::HasStore() || !PlayerPrefs::HasKey(key)) return fallback;
  const float v = PlayerPrefs::GetFloat(key);
  // The finite check comes before the clamp because NaN passes through std::clamp unchanged. For
  // the UI scale, a stored 9 reads as 1.5, while NaN or infinity reads as the fallback 1.
  return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

void WriteFloat(const std::string& key, float v) {
  if (PlayerPrefs::HasStore()) PlayerPrefs::SetFloat(key, v);
}

}  // namespace

const std::vector<DesktopSettings::Action>& DesktopSettings::Actions() {
  // Built once and never changed, so the pointers Find hands out stay valid. The id becomes part
  // of the stored key, as in "DesktopKey.attack"; renaming one loses the player's binding for it.
  // Entries with two buttons give both the same key.
  static const std::vector<Action> actions = {
      {"attack", "Bite", {"AttackButton"}, KeyCode::kSpace},
      {"fly", "Fly", {"FlyButton"}, KeyCode::kE},
      {"dash", "Dash", {"RunButton"}, KeyCode::kLeftShift},
      {"call", "Call soldiers", {"CallButton"}, KeyCode::kF},
      {"follow", "Follow", {"FollowButton"}, KeyCode::kG},
      {"eat", "Eat", {"EatButton"}, KeyCode::kQ},
      {"carry", "Carry / drop", {"PickUpButton", "DropButton"}, KeyCode::kT},
      {"drink", "Drink", {"DrinkButton"}, KeyCode::kR},
      {"shield", "Shield", {"InvincibilityButton"}, KeyCode::k1},
      {"heal", "Heal", {"HealButton"}, KeyCode::k2},
      {"fireball", "Fireball", {"FireballButton"}, KeyCode::k3},
      {"lightning", "Lightning", {"LighteningButton"}, KeyCode::k4},
      {"view", "Camera view", {"CameraButton"}, KeyCode::kC},
      {"pause", "Pause / resume", {"PauseButton", "ResumeButton"}, KeyCode::kP},
      {"family", "Family", {"FamilyButton"}, KeyCode::kH},
  };
  return actions;
}

const DesktopSettings::Action* DesktopSettings::Find(const std::string& actionId) {
  for (const Action& a : Actions()) {
    if (a.id == actionId) return &a;
  }
  return nullptr;
}

bool DesktopSettings::GetFullScreen() {
  return PlayerPrefs::HasStore() && PlayerPrefs::GetInt(kFullScreen) != 0;
}

void DesktopSettings::SetFullScreen(bool on) {
  if (PlayerPrefs::HasStore()) PlayerPrefs::SetInt(kFullScreen, on ? 1 : 0);
  // The window follows even without a store; the choice is then just not remembered.
  platform::Screen::SetWindowFullScreen(on);
}

float DesktopSettings::GetUIScale() { return ReadFloat(kUIScale, 1.0f, kMinUIScale, kMaxUIScale); }

void DesktopSettings::SetUIScale(float scale) {
  if (!std::isfinite(scale)) return;
  // Clamped before both writes so that the store and the canvas agree: a request for 2 sets 1.5 in
  // each.
  scale = std::clamp(scale, kMinUIScale, kMaxUIScale);
  WriteFloat(kUIScale, scale);
  platform::Canvas::uiScale = scale;
}

float DesktopSettings::GetCameraSensitivity() {
  return ReadFloat(kSensitivity, 1.0f, kMinSensitivity, kMaxSensitivity);
}

void DesktopSettings::SetCameraSensitivity(float sensitivity) {
  if (!std::isfinite(sensitivity)) return;
  WriteFloat(kSensitivity, std::clamp(sensitivity, kMinSensitivity, kMaxSensitivity));
}

bool DesktopSettings::GetCameraInvert() {
  return PlayerPrefs::HasStore() && PlayerPrefs::GetInt(kInvert) != 0;
}

void DesktopSettings::SetCameraInvert(bool invert) {
  if (PlayerPrefs::HasStore()) PlayerPrefs::SetInt(kInvert, invert ? 1 : 0);
}

float DesktopSettings::CameraFactor() {
  // Sensitivity 2 with inversion on gives -2. The clamp keeps the size between 0.25 and 3, so the
  // factor is never zero.
  return GetCameraSensitivity() * (GetCameraInvert() ? -1.0f : 1.0f);
}

bool DesktopSettings::IsReservedKey(KeyCode key) {
  // GetKey applies this test to stored keys as well, so reserving a further key turns existing
  // bindings to it back into their defaults.
  return key == KeyCode::kNone || key == KeyCode::kEscape || key == KeyCode::kF1 ||
         key == KeyCode::kF3 || key == KeyCode::kF11 || key == KeyCode::kCount;
}

KeyCode DesktopSettings::GetKey(const std::string& actionId) {
  const Action* a = Find(actionId);
  if (!a) return KeyCode::kNone;
  const std::string key = kKeyPrefix + actionId;
  if (!PlayerPrefs::HasStore() || !PlayerPrefs::HasKey(key)) return a->defaultKey;
  // A stored key that is not one of the keyboard's (a damaged save) reads as the default.
  const int stored = PlayerPrefs::GetInt(key);
  const KeyCode k = static_cast<KeyCode>(stored);
  // The range is tested on the raw integer first, so IsReservedKey sees only values between kNone
  // and kCount.
  if (stored <= 0 || stored >= static_cast<int>(KeyCode::kCount) || IsReservedKey(k))
    return a->defaultKey;
  return k;
}

bool DesktopSettings::SetKey(const std::string& actionId, KeyCode key) {
  if (!Find(actionId) || IsReservedKey(key) || !PlayerPrefs::HasStore()) return false;
  // Read before anything is written, since the displaced action needs it. With the defaults,
  // giving "attack" LeftShift stores Space for "dash" and then LeftShift for "attack".
  const KeyCode old = GetKey(actionId);
  for (const Action& other : Actions()) {
    // Comparing through GetKey also catches actions still on their default, which have no stored
    // entry.
    if (other.id != actionId && GetKey(other.id) == key)
      PlayerPrefs::SetInt(kKeyPrefix + other.id, static_cast<int>(old));
  }
  PlayerPrefs::SetInt(kKeyPrefix + actionId, static_cast<int>(key));
  ApplyKeys();
  return true;
}

void DesktopSettings::RestoreDefaultKeys() {
  if (PlayerPrefs::HasStore()) {
    // Deleting the entries, rather than writing the defaults into them, lets GetKey fall back to
    // the table.
    for (const Action& a : Actions()) PlayerPrefs::DeleteKey(kKeyPrefix + a.id);
  }
  ApplyKeys();
}

void DesktopSettings::ApplyKeys() {
  if (!platform::World::CurrentOrNull()) return;
  for (const Action& a : Actions()) {
    const KeyCode key = GetKey(a.id);
    for (const std::string& name : a.buttons) {
      for (auto& o : platform::World::Current().objects()) {
        // Names need not be unique: each live object with this name and a ButtonKey is updated.
        if (!o->IsAlive() || o->name() != name) continue;
        auto* hotkey = o->GetComponent<platform::ButtonKey>();
        if (!hotkey) continue;
        hotkey->key = key;
        // The label reads "Key: Caption"; only the key's part changes.
        const size_t colon = hotkey->label.find(": ");
        // Skips the two characters of ": ", so "E: Fly" yields "Fly". A label without that
        // separator takes the action's caption instead.
        const std::string caption =
            colon == std::string::npos ? a.caption : hotkey->label.substr(colon + 2);
        hotkey->label = std::string(platform::KeyLabel(key)) + ": " + caption;
        // Some buttons may have a separate text showing just the key, found by the button's name
        // plus "Key", such as "FlyButtonKey".
        if (auto* keyText = platform::FindWidget<platform::Text>(name + "Key"))
          keyText->text = platform::KeyLabel(key);
      }
    }
  }
}

void DesktopSettings::ApplyAll() {
  platform::Screen::SetWindowFullScreen(GetFullScreen());
  platform::Canvas::uiScale = GetUIScale();
  ApplyKeys();
}
