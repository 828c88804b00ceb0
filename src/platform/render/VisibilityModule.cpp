#include "platform/render/VisibilityModule.h"

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"

namespace platform {

VisibilityModule::~VisibilityModule() {
  for (Renderer* r : renderers_)
    if (r) r->roster_ = nullptr;
  for (Camera* c : cameras_)
    if (c) c->roster_ = nullptr;
  for (Light* l : lights_)
    if (l) l->roster_ = nullptr;
}

void VisibilityModule::Add(Renderer* r) {
  r->roster_ = this;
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

// Removal leaves a hole, so that lists being walked never shift; Compact closes the holes.
void VisibilityModule::Remove(Renderer* r) {
  if (r->roster_ != this) return;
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
  }
}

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
}

void VisibilityModule::Raise(GameObject* object, bool visible) {
  // An entry may add or remove components of the object: walk a guarded copy. Entries never
  // raise visibility themselves, so one list serves every call of every world.
  static std::vector<Handle<Component>> targets;
  targets.clear();
  for (auto& c : object->components()) targets.emplace_back(c.get());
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
      views.push_back({c->frustum(), c->cullingMask});
  }

  // Renderers made by an entry below are first judged next frame.
  const size_t count = renderers_.size();
  for (size_t i = 0; i < count; ++i) {
    Renderer* r = renderers_[i];
    if (!r || !r->gameObject()) continue;
    GameObject* object = r->gameObject();
    bool seen = false;
    if (r->isActiveAndEnabled()) {
      const int layerBit = 1 << (object->layer() & 31);
      bool boundsKnown = false;
      Bounds box;
      for (const View& v : views) {
        if (!(v.mask & layerBit)) continue;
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
    if (seen == r->isVisible_) continue;
    r->isVisible_ = seen;
    // An object that was switched off hears nothing; it starts unseen when it comes back.
    if (object->activeInHierarchy()) Raise(object, seen);
  }
}

}  // namespace platform
