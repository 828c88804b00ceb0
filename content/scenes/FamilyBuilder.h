#pragma once

#include <vector>

#include "content/world/HomeBasePlacements.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class FamilyMember;
class FamilyPanel;
class FamilyPanelSwitch;
namespace platform {
class Button;
}

// The layer of the family: they pass through the enemies (no enemy meets them, dead or alive),
// and ray casts see them as anything solid.
constexpr const char* kFamilyLayer = "Family";
int DefineFamilyLayer();

struct FamilyMemberOptions {
  bool voice = true;  // the member's calling voice (a loaded clip)
};

// Makes `root` family member `number`: layer kFamilyLayer, a body locked against turning, a
// capsule that holds its model, the member's model with its clip list, its voice and its marker.
// Its home and place are the caller's.
FamilyMember* BuildFamilyMember(platform::GameObject* root, int number,
                                const FamilyMemberOptions& options = {});

// The six members where they wait, each with its place at home.
struct BuiltFamily {
  platform::GameObject* root = nullptr;
  std::vector<platform::Handle<FamilyMember>> members;  // 1 to 6
};
BuiltFamily BuildFamily(const HomeBasePlacements& placements);

// The family panel over the game, under `parent` (the display's own group, so it goes when the
// display goes), closed; the switch that opens and closes it lives on `switchHost`, which stays.
// The panel's close button answers the display's Family key too.
struct BuiltFamilyPanel {
  platform::GameObject* object = nullptr;
  FamilyPanel* panel = nullptr;
  FamilyPanelSwitch* panelSwitch = nullptr;
  platform::Button* closeButton = nullptr;
};
BuiltFamilyPanel BuildFamilyPanel(platform::GameObject* parent, platform::GameObject* switchHost);
