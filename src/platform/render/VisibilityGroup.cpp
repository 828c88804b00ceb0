/*
 * Links the renderers under an object to one group, in both directions, and undoes the links when
 * either side goes away.
 */
#include "platform/render/VisibilityGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/render/VisibilityModule.h"

namespace platform {

VisibilityGroup::~VisibilityGroup() { Release(); }

void VisibilityGroup::Start() {
  for (Renderer* r : gameObject()->GetComponentsInChildren<Renderer>(true)) {
    if (r->group_) continue;  // a group further down claimed it first
    r->group_ = this;
    members_.push_back(r);
  }
  if (!roster_) gameObject()->world()->Module<VisibilityModule>().Add(this);
}

void VisibilityGroup::OnDestroy() { Release(); }

// Runs from both OnDestroy and the destructor; emptying members_ keeps the second run from
// touching renderers that may be gone.
void VisibilityGroup::Release() {
  for (Renderer* r : members_) r->group_ = nullptr;
  members_.clear();
  if (roster_) roster_->Remove(this);
}

// Called from the renderer's destructor, so its own group_ needs no reset.
void VisibilityGroup::Forget(Renderer* member) {
  members_.erase(std::remove(members_.begin(), members_.end(), member), members_.end());
}

}  // namespace platform
