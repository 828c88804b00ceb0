#pragma once

#include <memory>

#include "platform/math/Math.h"
#include "platform/render/Mesh.h"
#include "progress/Constants.h"

// The looks of the quest's objects in the world, each one shared low-poly mesh with its colours
// in it, built on first use, standing on y = 0 at scale 1. Each is made to be told apart at a
// glance from the others and from the props: food is a big golden-capped mushroom, a book a
// floating tome in its own colour, a wise one a small robed sage with a tall hat and a glowing
// staff, a task a standing stone with a glowing rune, a fire a ring of stones round crossed logs.
class QuestModels {
 public:
  // About 0.9 high, 0.9 across the cap.
  static std::shared_ptr<const platform::Mesh> FoodMushroom(int variant);
  // A closed book about 0.9 wide, 1.1 tall and 0.3 thick, centred on its object, standing up
  // and facing +Z; the cover in the book's colour with a sign of its power.
  static std::shared_ptr<const platform::Mesh> Book(Constants::BookType type);
  // The low stone the book floats over, about 0.9 high.
  static std::shared_ptr<const platform::Mesh> BookPedestal();
  // About 2.2 high with its hat, the staff on its right.
  static std::shared_ptr<const platform::Mesh> Sage();
  // About 3.2 high, 1.2 across, the rune facing +Z.
  static std::shared_ptr<const platform::Mesh> StandingStone(int variant);
  // About 1.2 across and 0.5 high, without the flames.
  static std::shared_ptr<const platform::Mesh> Campfire();
  // A fallen trunk along X, `length` long, about 0.9 thick, its middle at y = 0.
  static std::shared_ptr<const platform::Mesh> Trunk(float length);

  static platform::Vector4 BookColor(Constants::BookType type);
};
