#include "ui/ClanMenu.h"

#include "platform/anim/Animation.h"
#include "progress/Controller.h"

namespace {
// The rival warriors settle into their idle a moment after the screen comes in.
constexpr float kIdleDelay = 0.25f;
}  // namespace

ClanMenu::ClanMenu() { RegisterMethod("PlayIdle", &ClanMenu::PlayIdle); }

void ClanMenu::UpdateMembersState() {
  if (isEnemyClan) {
    Invoke("PlayIdle", kIdleDelay);
    return;
  }
  for (size_t i = 0; i < clanMembers.size(); ++i) {
    if (clanMembers[i])
      clanMembers[i]->SetActive(Controller::IsFamilyMemberUnlocked(static_cast<int>(i) + 1));
  }
}

void ClanMenu::PlayIdle() {
  for (const auto& member : clanMembers) {
    if (!member) continue;
    if (auto* clips = member->GetComponentInChildren<platform::Animation>(true))
      clips->CrossFade(idleAnimName);
  }
}
