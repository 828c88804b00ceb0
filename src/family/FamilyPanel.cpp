#include "family/FamilyPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "platform/anim/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "progress/Controller.h"

namespace {

void Show(const platform::Handle<platform::GameObject>& object, bool show) {
  if (object) object->SetActive(show);
}

void ShowLabel(const platform::Handle<platform::Text>& label, bool show) {
  if (label) label->gameObject()->SetActive(show);
}

// An offset in seconds as the store's lay operation takes it.
int32_t ToOffset(double seconds) {
  const double whole = std::trunc(seconds);
  return static_cast<int32_t>(std::clamp(whole, double{std::numeric_limits<int32_t>::min()},
                                         double{std::numeric_limits<int32_t>::max()}));
}

}  // namespace

FamilyPanel::Mate FamilyPanel::MateOf(int number) {
  if (number == 1) {
    return {1,
            1,
            &familyMember1,
            &family1Eggs,
            &family1Babbies,
            &family1TimeLabels,
            &family1EggsTime,
            &family1Missing};
  }
  return {2,
          3,
          &familyMember2,
          &family2Eggs,
          &family2Babbies,
          &family2TimeLabels,
          &family2EggsTime,
          &family2Missing};
}

std::string FamilyPanel::FormatTime(float secondsLeft) {
  // Past its time an egg shows nothing below zero; minutes run on past an hour (89:59).
  const long long whole = secondsLeft > 0.0f ? static_cast<long long>(secondsLeft) : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld", whole / 60, whole % 60);
  return text;
}

void FamilyPanel::CheckForVisibleMembers() {
  canUpdate = true;
  const int64_t now = Controller::GetCurrentTimeLong();
  family1EggsTime = {kNoCountdown, kNoCountdown};
  family2EggsTime = {kNoCountdown, kNoCountdown};
  RefreshFigures(MateOf(1));
  RefreshFigures(MateOf(2));
  // First eggs before second ones: a second egg laid here, whose own time is also over, hatches
  // in this same pass.
  for (int i = 0; i < 2; ++i) {
    for (int m = 1; m <= 2; ++m) {
      const Mate mate = MateOf(m);
      const int egg = mate.firstEgg + i;
      const int64_t hatchTime = Controller::GetEggHatchTimeLong(egg);
      if (hatchTime == 0) continue;
      const int64_t left = hatchTime - now;
      (*mate.times)[i] = static_cast<float>(left);
      if (left < 0 && !Controller::GetEggHatched(egg)) {
        platform::Log::Line("family " + std::to_string(m) + " hatched");
        Hatch(mate, i, static_cast<double>(left));
        RefreshFigures(mate);
      }
    }
  }
}

void FamilyPanel::CancelUpdate() { canUpdate = false; }

void FamilyPanel::Hatch(const Mate& mate, int index, double overdue) {
  const int egg = mate.firstEgg + index;
  Controller::SetEggHatched(egg);
  if (index == 0) Controller::SetEggLayTime(egg + 1, ToOffset(overdue));
}

void FamilyPanel::RefreshFigures(const Mate& mate) {
  const bool found = Controller::IsFamilyMemberUnlocked(mate.number);
  Show(*mate.missing, !found);
  if (!found) {
    Show(*mate.figure, false);
    for (int i = 0; i < 2; ++i) {
      Show((*mate.eggs)[i], false);
      Show((*mate.young)[i], false);
      ShowLabel((*mate.labels)[i], false);
    }
    return;
  }
  Show(*mate.figure, true);
  if (*mate.figure) {
    if (auto* clips = (*mate.figure)->GetComponent<platform::Animation>())
      clips->Play(Controller::IsFamilyMemberKilled(mate.number) ? deathAnim : normalAnim);
  }
  for (int i = 0; i < 2; ++i) {
    const int egg = mate.firstEgg + i;
    if (Controller::GetEggHatched(egg)) {
      Show((*mate.eggs)[i], false);
      Show((*mate.young)[i], true);
      ShowLabel((*mate.labels)[i], false);
      continue;
    }
    Show((*mate.young)[i], false);
    const bool laid = Controller::GetEggLayTime(egg) != 0;
    ShowLabel((*mate.labels)[i], laid);
    Show((*mate.eggs)[i], laid);
  }
}

bool FamilyPanel::CountDown(const Mate& mate, float frameTime) {
  for (int i = 0; i < 2; ++i) {
    const int egg = mate.firstEgg + i;
    if (Controller::GetEggHatched(egg)) continue;
    float& t = (*mate.times)[i];
    if (t > 0.0f) {
      t -= frameTime;
      // A countdown that lands on the no-countdown mark is still one that ran out.
      if (t == kNoCountdown) t = std::nextafter(kNoCountdown, -2.0f);
      if (const auto& label = (*mate.labels)[i]) label->text = FormatTime(t);
    } else if (t != kNoCountdown) {
      platform::Log::Line("time up hatch family " + std::to_string(mate.number) + " the egg");
      Hatch(mate, i, static_cast<double>(t));
      CheckForVisibleMembers();
      return true;
    }
  }
  return false;
}

void FamilyPanel::Update() {
  if (!canUpdate) return;
  const float frameTime = platform::Time::deltaTime();
  for (int m = 1; m <= 2; ++m) {
    const Mate mate = MateOf(m);
    if (!Controller::IsFamilyMemberUnlocked(m)) continue;
    // A hatch rebuilds every countdown from the store: this frame's count is done.
    if (CountDown(mate, frameTime)) return;
  }
}

void FamilyPanel::OnEnable() {
  // Back in view while open (the display was hidden by the pause menu, which the lost focus
  // brings up): the time away comes from the clock.
  if (canUpdate) CheckForVisibleMembers();
}

void FamilyPanel::OnApplicationFocus(bool hasFocus) {
  if (hasFocus && canUpdate) CheckForVisibleMembers();
}
