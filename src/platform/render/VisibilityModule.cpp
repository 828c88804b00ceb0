/*
 * Keeps raw pointers to the listed components and tells objects when they come into or go out of
 * view. Each entry carries its module and its index in the list, so removal can empty its slot
 * directly. Once a frame the lists are closed up, the active cameras are copied into views_, then
 * lone renderers are judged and groups after them. A changed result goes through SetSeen to Raise.
 */
#include "platform/render/VisibilityModule.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/render/VisibilityGroup.h"

namespace platform {

VisibilityModule::~VisibilityModule() {
  for (Renderer* r : renderers_)
    if (r) r->roster_ = nullptr;
  for (Camera* c : cameras_)
    if (c) c->roster_ = nullptr;
  for (Light* l : lights_)
    if (l) l->roster_ = nullptr;
  for (VisibilityGroup* g : groups_)
    if (g) g->roster_ = nullptr;
}

void VisibilityModule::Add(Renderer* r) {
  r->roster_ = this;
  // The index that push_back is about to fill, so it is read first: with three entries listed, the
  // new one gets slot 3.
  r->rosterSlot_ = renderers_.size();
  renderers_.push_back(r);
}
void VisibilityModule::Add(Camera* c) {
  c->roster_ = this;
  c->rosterSlot_ = cameras_.size();
  cameras_.push_back(c);
}
void VisibilityModule::Add(Light* l) {
  l->roster_ = this;
  l->rosterSlot_ = lights_.size();
  lights_.push_back(l);
}

void VisibilityModule::Add(VisibilityGroup* g) {
  g->roster_ = this;
  g->rosterSlot_ = groups_.size();
  groups_.push_back(g);
}

// Removal leaves a hole, so that lists being walked never shift; Compact closes the holes.
void VisibilityModule::Remove(Renderer* r) {
  // Done before the roster check, so a renderer that is on no list still leaves its group.
  if (r->group_) {
    r->group_->Forget(r);
    r->group_ = nullptr;
  }
  if (r->roster_ != this) return;
  // The slot is cleared only if it still holds this renderer, so a stale index cannot blank
  // another entry.
  if (r->rosterSlot_ < renderers_.size() && renderers_[r->rosterSlot_] == r)
    renderers_[r->rosterSlot_] = nullptr;
  r->roster_ = nullptr;
  holes_ = true;
}
void VisibilityModule::Remove(Camera* c) {
  if (c->roster_ != this) return;
  if (c->rosterSlot_ < cameras_.size() && cameras_[c->rosterSlot_] == c)
    cameras_[c->rosterSlot_] = nullptr;
  c->roster_ = nullptr;
  holes_ = true;
}
void VisibilityModule::Remove(VisibilityGroup* g) {
  if (g->roster_ != this) return;
  if (g->rosterSlot_ < groups_.size() && groups_[g->rosterSlot_] == g)
    groups_[g->rosterSlot_] = nullptr;
  g->roster_ = nullptr;
  holes_ = true;
}
void VisibilityModule::Remove(Light* l) {
  if (l->roster_ != this) return;
  if (l->rosterSlot_ < lights_.size() && lights_[l->rosterSlot_] == l)
    lights_[l->rosterSlot_] = nullptr;
  l->roster_ = nullptr;
  holes_ = true;
}

void VisibilityModule::OnComponentDestroyed(Component* component) {
  if (auto* r = dynamic_cast<Renderer*>(component)) {
    Remove(r);
  } else if (auto* c = dynamic_cast<Camera*>(component)) {
    Remove(c);
  } else if (auto* l = dynamic_cast<Light*>(component)) {
    Remove(l);
  } else if (auto* g = dynamic_cast<VisibilityGroup*>(component)) {
    g->Release();
  }
}

// Slides the live entries down in order and rewrites their slots, which Remove relies on: [A,
// null, B, C] becomes [A, B, C], with B now at slot 1 and C at 2. It must not run while a list is
// being walked.
void VisibilityModule::Compact() {
  if (!holes_) return;
  holes_ = false;
  auto squeeze = [](auto& list) {
    size_t out = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      if (!list[i]) continue;
      list[i]->rosterSlot_ = out;
      list[out++] = list[i];
    }
    list.resize(out);
  };
  squeeze(renderers_);
  squeeze(cameras_);
  squeeze(lights_);
  squeeze(groups_);
}

void VisibilityModule::Raise(GameObject* object, bool visible) {
  // An entry may add or remove components of the object: walk a guarded copy. Entries never
  // raise visibility themselves, so one list serves every call of every world.
  static std::vector<Handle<Component>> targets;
  targets.clear();
  for (auto& c : object->components()) targets.emplace_back(c.get());
  // Handle and object are checked again before each call, because an earlier entry may have
  // destroyed a component or switched the object off; the remaining components then hear nothing.
  for (size_t i = 0; i < targets.size(); ++i) {
    Component* c = targets[i].Get();
    if (!c || !object->activeInHierarchy()) continue;
    if (visible) {
      c->OnBecameVisible();
    } else {
      c->OnBecameInvisible();
    }
  }
  targets.clear();
}

void VisibilityModule::AfterLateUpdate() {
  Compact();
  // Kept between frames, so judging allocates nothing once warm.
  std::vector<View>& views = views_;
  views.clear();
  for (Camera* c : cameras_) {
    if (c && c->gameObject() && c->isActiveAndEnabled())
      views.push_back({c->frustum(), c->cullingMask, c->transform()->position()});
  }

  // Renderers made by an entry below are first judged next frame; those of a group are judged
  // with it, after the rest.
  const size_t count = renderers_.size();
  for (size_t i = 0; i < count; ++i) {
    Renderer* r = renderers_[i];
    if (r && r->gameObject() && !r->group_) Judge(r);
  }
  const size_t groups = groups_.size();
  for (size_t i = 0; i < groups; ++i) {
    if (VisibilityGroup* g = groups_[i]) JudgeGroup(g);
  }
}

void VisibilityModule::Judge(Renderer* r) {
  GameObject* object = r->gameObject();
  bool seen = false;
  if (r->isActiveAndEnabled()) {
    // Masking keeps the shift within 0 to 31: layer 5 gives 32, and layer 33 wraps to layer 1.
    const int layerBit = 1 << (object->layer() & 31);
    bool boundsKnown = false;
    Bounds box;
    for (const View& v : views_) {
      if (!(v.mask & layerBit)) continue;
      // The box is worked out only once some camera draws this layer, then reused for the other
      // views.
      if (!boundsKnown) {
        box = r->bounds();
        boundsKnown = true;
      }
      if (v.frustum.Intersects(box)) {
        seen = true;
        break;
      }
    }
  }
  SetSeen(r, seen);
}

void VisibilityModule::SetSeen(Renderer* r, bool seen) {
  if (seen == r->isVisible_) return;
  // Set before Raise, so an entry that reads the flag sees the new state.
  r->isVisible_ = seen;
  // An object that was switched off hears nothing; it starts unseen when it comes back.
  GameObject* object = r->gameObject();
  if (object->activeInHierarchy()) Raise(object, seen);
}

void VisibilityModule::JudgeGroup(VisibilityGroup* g) {
  if (!g->gameObject()) return;
  bool near = !g->enabled();  // a switched-off group judges its parts one by one
  if (!near && g->gameObject()->activeInHierarchy()) {
    const Transform* t = g->transform();
    const Vector3 s = t->lossyScale();
    // The largest axis keeps the sphere big enough under uneven scale: radius 2 with scale (1, -3,
    // 2) gives radius 6 and a box 12 wide.
    const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    const Vector3 middle = t->TransformPoint(g->center);
    const float radius = g->radius * scale;
    const Bounds box(middle, Vector3(2.0f * radius));
    for (const View& v : views_) {
      // Distance is taken to the near side of the sphere: an eye 50 away from a radius of 6 counts
      // as 44. A cullDistance of zero or less sets no limit.
      const bool inReach =
          g->cullDistance <= 0.0f || glm::distance(v.eye, middle) - radius < g->cullDistance;
      if (inReach && v.frustum.Intersects(box)) {
        near = true;
        break;
      }
    }
  }
  g->outOfView_ = !near && g->enabled();
  // Entries may add parts: walk by index, and only those there when the pass began.
  const size_t n = g->members_.size();
  if (!near) {
    // The parts were already found unseen, so a group that stays away costs no walk over them.
    if (g->allUnseen_) return;
    for (size_t i = 0; i < n && i < g->members_.size(); ++i) SetSeen(g->members_[i], false);
    g->allUnseen_ = true;
    return;
  }
  bool any = false;
  for (size_t i = 0; i < n && i < g->members_.size(); ++i) {
    Renderer* r = g->members_[i];
    if (!r->gameObject()) continue;
    Judge(r);
    any = any || r->isVisible_;
  }
  // Lets the next pass that finds the group away skip its parts, but only if none was left visible
  // here.
  g->allUnseen_ = !any;
}

}  // namespace platform
