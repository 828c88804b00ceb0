#pragma once

#include <vector>

#include "content/world/WorldLayout.h"
#include "platform/math/Math.h"
#include "progress/Constants.h"

// Where the quest's things stand in the world, from the terrain's seed. Food lies near the
// creature's start (so the first step is quick), along the way to the cave and around the
// colony's home at the cave's mouth, and here and there over the map; the campfires, trunks,
// books, wise ones, task stones and the instruction enemies have their places around them.
// Every point is on dry, gentle ground, clear of solid props, the cave's shell and one another.
struct QuestPlacements {
  struct Trunk {
    platform::Vector3 position{0.0f};  // the ground under its middle
    float yaw = 0.0f;                  // degrees; the trunk lies along its X
    float length = 5.0f;
  };
  struct Book {
    Constants::BookType type = Constants::BookType::kBookLightning;
    platform::Vector3 position{0.0f};
  };
  struct TaskStone {
    int taskNumber = 0;
    int miniTaskNumber = -1;  // -1: the stone is the task itself
    int maxMiniTasks = 0;
    platform::Vector3 position{0.0f};
    float yaw = 0.0f;  // the rune faces this way
  };

  std::vector<platform::Vector3> food;
  int foodNearStart = 0;  // the first of `food` lie within kNearStartRadius of the start
  std::vector<platform::Vector3> fires;
  std::vector<Trunk> trunks;
  std::vector<Book> books;  // one of each kind
  std::vector<platform::Vector3> wiseOnes;
  std::vector<TaskStone> taskStones;
  // Near the colony's home, on open ground: instruction targets 1 and 2 of each.
  std::vector<platform::Vector3> plantMonsters;
  std::vector<platform::Vector3> bees;

  static QuestPlacements Make(const WorldLayout& layout);

  // The creature can reach the first food in a few seconds' walk.
  static constexpr float kNearStartRadius = 16.0f;
  // Nothing of the quest stands closer than this to the creature's start.
  static constexpr float kStartClearance = 5.0f;
  // A fire burns the creature standing in it: none stands this close to the start or the
  // way to the cave.
  static constexpr float kFireClearance = 15.0f;
};
