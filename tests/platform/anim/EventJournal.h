#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace anim_testing {

// Takes the animation events of a model by name and writes each into a journal.
class EventJournal : public platform::Component {
 public:
  explicit EventJournal(std::vector<std::string> names, std::string tag = {})
      : tag_(std::move(tag)) {
    for (const auto& n : names) RegisterMethod(n, [this, n] { entries.push_back(tag_ + n); });
  }
  // Runs the action once, inside the receiver of the named event.
  void OnEventDo(const std::string& name, std::function<void()> action) {
    RegisterMethod(name, [this, name, action] {
      entries.push_back(tag_ + name);
      action();
    });
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& e : entries) n += e == tag_ + name ? 1 : 0;
    return n;
  }

  std::vector<std::string> entries;

 private:
  std::string tag_;
};

}  // namespace anim_testing
