/*
 * Ticks the live, enabled members once per frame in creation order. Members enter through Join and
 * leave through OnComponentDestroyed. A Tick can lead to either, so while ticking_ is set a
 * newcomer waits in joining_ and a destroyed member becomes a null slot, and AfterUpdate settles
 * both once the walk is over.
 */
#include "platform/anim/AnimationModule.h"

#include <algorithm>

#include "platform/anim/AnimatedComponent.h"
#include "platform/core/Log.h"

namespace platform {

namespace {
// One switch for the whole process, shared by every world's module.
bool gPosesEnabled = true;
}

void AnimationModule::SetPosesEnabled(bool enabled) { gPosesEnabled = enabled; }

bool AnimationModule::posesEnabled() { return gPosesEnabled; }

void AnimationModule::AfterUpdate() {
  const float dt = World::Current().deltaTime();
  // Events may create or wake more members; they wait in joining_ and run from next frame.
  // Members destroyed meanwhile leave a hole, so the walk never shifts.
  ticking_ = true;
  for (size_t i = 0; i < members_.size(); ++i) {
    AnimatedComponent* m = members_[i];
    if (m && m->IsAlive() && m->isActiveAndEnabled()) m->Tick(dt);
  }
  ticking_ = false;
  // Holes go before the newcomers are inserted, because Insert's ordering dereferences the members
  // it compares and would crash on a null.
  if (holes_) {
    holes_ = false;
    members_.erase(std::remove(members_.begin(), members_.end(), nullptr), members_.end());
  }
  for (AnimatedComponent* m : joining_) Insert(m);
  joining_.clear();
}

void AnimationModule::OnComponentDestroyed(Component* component) {
  if (!dynamic_cast<AnimatedComponent*>(component)) return;
  auto it = std::find(members_.begin(), members_.end(), component);
  if (it != members_.end()) {
    if (ticking_) {
      *it = nullptr;
      holes_ = true;
    } else {
      members_.erase(it);
    }
  }
  // A member that woke and was destroyed within the same walk must leave this list too, or
  // AfterUpdate would insert a dangling pointer.
  auto waiting = std::find(joining_.begin(), joining_.end(), component);
  if (waiting != joining_.end()) joining_.erase(waiting);
}

void AnimationModule::Join(AnimatedComponent* member) {
  if (ticking_) {
    if (std::find(joining_.begin(), joining_.end(), member) == joining_.end())
      joining_.push_back(member);
    return;
  }
  Insert(member);
}

void AnimationModule::Insert(AnimatedComponent* member) {
  // A member that joins again keeps its one slot, so it is not ticked twice in a frame.
  if (std::find(members_.begin(), members_.end(), member) != members_.end()) return;
  auto at = std::upper_bound(members_.begin(), members_.end(), member,
                             [](const AnimatedComponent* a, const AnimatedComponent* b) {
                               return a->creationSequence() < b->creationSequence();
                             });
  members_.insert(at, member);
}

bool AnimationModule::LogOnce(const std::string& key, const std::string& line) {
  if (!logged_.insert(key).second) return false;
  Log::Line(line);
  return true;
}

}  // namespace platform
