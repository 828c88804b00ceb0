#pragma once

// Walks the keys' focus over the front-most panel: from the widget in focus, every arrow from
// every widget reached, until nothing new is reached. Names the panel's widgets the arrows
// never reach, so a test can say every one of them is there for a player without a mouse.

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Selectable.h"

namespace testing_support {

inline std::vector<std::string> WidgetsTheArrowsMiss(platform::FocusNavigator& nav) {
  using D = platform::FocusNavigator::Direction;
  std::vector<std::string> missed;
  platform::Selectable* start = nav.focused();
  if (!start) return {"(nothing in focus)"};
  std::set<platform::Selectable*> seen{start};
  std::deque<platform::Selectable*> todo{start};
  while (!todo.empty()) {
    platform::Selectable* s = todo.front();
    todo.pop_front();
    for (D d : {D::kUp, D::kDown, D::kLeft, D::kRight}) {
      nav.Focus(s);
      if (nav.Move(d) && seen.insert(nav.focused()).second) todo.push_back(nav.focused());
    }
  }
  nav.Focus(start);
  for (platform::Selectable* s : nav.Selectables(nav.activeScope())) {
    if (!seen.count(s)) missed.push_back(s->gameObject()->name());
  }
  return missed;
}

}  // namespace testing_support
