#pragma once

#include <vector>

#include "content/world/HomeBasePlacements.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "progress/Constants.h"

class BonfireController;
class Log;

// The home base as the gameplay scene has it: the yard's twenty logs and their fences, the four
// bonfires, and the controller that builds the look from the store.
struct BuiltHomeBase {
  platform::GameObject* root = nullptr;
  platform::Handle<BonfireController> controller;
  // The player's four, then each mate's four, as the placements list them.
  std::vector<platform::Handle<Log>> logs;
  std::vector<platform::Handle<platform::GameObject>> fences;
  std::vector<platform::Handle<platform::GameObject>> bonfires;  // mate 1 to 4
};

// A bare log to touch under `parent`, named, placed and owned as the spot says: tag "Log" and a
// solid capsule along it on the "Props" layer.
Log* BuildLog(platform::GameObject* parent, const HomeBasePlacements::LogSpot& spot);
// The fence piece that stands where the log lay (it has no collider: once up, it is the yard's
// edge to look at).
platform::GameObject* BuildFence(platform::GameObject* parent,
                                 const HomeBasePlacements::LogSpot& spot);
// A mate's bonfire: the stacked logs, the flames and the warm light on the ground round it.
platform::GameObject* BuildBonfire(platform::GameObject* parent, int mate,
                                   const platform::Vector3& at);

BuiltHomeBase BuildHomeBase(const HomeBasePlacements& placements);
