#pragma once

#include <vector>

#include "content/world/QuestPlacements.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class Book;
class Enemy;
class Fire;
class Food;
class MessageController;
class Task;
class Trunk;
class WiseObject;

// What BuildQuestObjects made, for the scene builder to wire in.
struct BuiltQuestObjects {
  platform::Handle<platform::GameObject> root;
  platform::Handle<MessageController> messageController;
  std::vector<platform::Handle<Food>> food;  // in the placements' order
  std::vector<platform::Handle<Fire>> fires;
  std::vector<platform::Handle<Trunk>> trunks;
  std::vector<platform::Handle<Book>> books;
  std::vector<platform::Handle<WiseObject>> wiseOnes;
  std::vector<platform::Handle<Task>> tasks;
  // Instruction targets 1 and 2 of their stage, in that order.
  std::vector<platform::Handle<Enemy>> plantMonsters;
  std::vector<platform::Handle<Enemy>> bees;
};

// The physics layer of the food: it rests on the ground and meets the creature, and nothing
// else (enemies walk through it).
constexpr const char* kFoodLayer = "Food";

// Builds the quest's objects into the current scene under one object named "Quest": the
// instruction table ("MessageController"), the food ("Mushroom") with its map markers, the
// campfires, the fallen trunks, the four books, the two wise ones, the task stones and the
// instruction enemies. The enemies stand active and self-starting, so that at start each one
// keeps to the stored stage: away unless its stage is on and it is not yet killed. Call it from
// a scene builder, inside the scene's build, after the world's layers are named.
BuiltQuestObjects BuildQuestObjects(const QuestPlacements& placements);
