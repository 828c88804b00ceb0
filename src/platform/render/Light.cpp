/*
 * Enters each light built while a world is current in that world's visibility module, and picks
 * the light that acts as the sun.
 */
#include "platform/render/Light.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/VisibilityModule.h"

namespace platform {

Light::Light() {
  if (World* w = World::CurrentOrNull()) w->Module<VisibilityModule>().Add(this);
}

Light::~Light() {
  // Still null for a light built without a current world, which was never added.
  if (roster_) roster_->Remove(this);
}

Vector3 Light::direction() const { return transform()->forward(); }

Light* Light::sun() {
  if (Light* s = RenderSettings::sun->Get(); s && s->isActiveAndEnabled()) return s;
  World* w = World::CurrentOrNull();
  VisibilityModule* m = w ? w->FindModule<VisibilityModule>() : nullptr;
  Light* found = nullptr;
  if (m) {
    m->ForEachLight([&](Light* l) {
      // The walk goes on after a match, so testing found keeps the first one.
      if (!found && l->gameObject() && l->isActiveAndEnabled()) found = l;
    });
  }
  return found;
}

}  // namespace platform
