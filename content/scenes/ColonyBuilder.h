#pragma once

#include <vector>

#include "colony/HelperData.h"
#include "content/world/ColonyPlacements.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "progress/Constants.h"

class Helper;
class QuillPath;

// The colony as the gameplay scene has it: its members, their groups, their paths and the
// home at the cave.
struct BuiltColony {
  platform::GameObject* root = nullptr;
  // Worker groups (categories 1 and 2) and soldier groups (1 and 2), three members each.
  std::vector<HelperData> workerData;
  std::vector<HelperData> soliderData;
  platform::Handle<Helper> queen;
  // Every soldier, as the creature calls them.
  std::vector<platform::Handle<Helper>> soldiers;
  std::vector<platform::Handle<QuillPath>> paths;
  // The box tagged "WorkerHome" where the walks home end, and the sphere tagged
  // "QueenFoodEater" around the King's place, where food dropped feeds the King.
  platform::Handle<platform::GameObject> home;
  platform::Handle<platform::GameObject> foodEater;
};

// The members' tag: the paths count arrivals of this tag.
constexpr const char* kColonyMemberTag = "Worker";

// Makes `root` a colony member of the kind: tag kColonyMemberTag, a body locked against turning,
// a capsule that holds the model, the kind's model with its animator and the relay that tells
// the member when it is seen, idle pacing for workers, and the member's figures and marker.
// Its group, number, path, home and work point, name and place are the caller's.
Helper* BuildColonyMember(platform::GameObject* root, HelperType type);

// Builds every member at its place with its path, home and work point, and the home's volumes.
BuiltColony BuildColony(const ColonyPlacements& placements);
