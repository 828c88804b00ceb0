#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/World.h"

namespace platform {

class AnimatedComponent;

// Advances every animator and animation component once per frame, after every Update, in
// creation order, by the frame's game time (time scale 0 freezes them).
class AnimationModule : public WorldModule {
 public:
  // Whether clips pose the parts of their models. Headless runs may switch posing off for the
  // whole process: states, lengths and events run exactly the same either way.
  static void SetPosesEnabled(bool enabled);
  static bool posesEnabled();

  void AfterUpdate() override;
  void OnComponentDestroyed(Component* component) override;

  // Called by the components when they wake.
  void Join(AnimatedComponent* member);
  // Writes the line unless a line under the same key was written before in this world; tells
  // whether it wrote. Keeps faults in shared content from repeating for every creature.
  bool LogOnce(const std::string& key, const std::string& line);

 private:
  void Insert(AnimatedComponent* member);

  std::vector<AnimatedComponent*> members_;  // creation order; null where destroyed mid-walk
  std::vector<AnimatedComponent*> joining_;  // woken while the members were being advanced
  bool ticking_ = false;
  bool holes_ = false;
  std::unordered_set<std::string> logged_;
};

}  // namespace platform
