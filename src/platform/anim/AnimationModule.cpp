#include "platform/anim/AnimationModule.h"

#include <algorithm>

#include "platform/anim/AnimatedComponent.h"
#include "platform/core/Log.h"

namespace platform {

namespace {
bool gPosesEnabled = true;
}

void AnimationModule::SetPosesEnabled(bool enabled) { gPosesEnabled = enabled; }

bool AnimationModule::posesEnabled() { return gPosesEnabled; }

void AnimationModule::AfterUpdate() {
  const float dt = World::Current().deltaTime();
  // Events may create or wake more members; they join next frame.
  std::vector<Handle<AnimatedComponent>> snapshot(members_.begin(), members_.end());
  for (auto& h : snapshot) {
    AnimatedComponent* m = h.Get();
    if (m && m->isActiveAndEnabled()) m->Tick(dt);
  }
}

void AnimationModule::OnComponentDestroyed(Component* component) {
  auto it = std::find(members_.begin(), members_.end(), component);
  if (it != members_.end()) members_.erase(it);
}

void AnimationModule::Join(AnimatedComponent* member) {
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
