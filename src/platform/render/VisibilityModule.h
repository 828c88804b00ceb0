#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/Frustum.h"

namespace platform {

class Camera;
class Light;
class Renderer;
class VisibilityGroup;

// The renderers, cameras and lights of the world, and which renderers the scene cameras see.
// After LateUpdate it tests every renderer's world box against the view volume of every
// enabled camera; a renderer that starts or stops being seen raises OnBecameVisible or
// OnBecameInvisible on the components of its object (disabled components included, as with
// contacts). Only scene cameras count: the minimap and other overlays make nothing visible.
class VisibilityModule : public WorldModule {
 public:
  ~VisibilityModule() override;

  void AfterLateUpdate() override;
  void OnComponentDestroyed(Component* component) override;
  // After the modules that pose and move things in AfterLateUpdate.
  int Order() const override { return 100; }

  // Creation order; destroyed entries are skipped.
  template <class F>
  void ForEachRenderer(F&& f) const {
    for (size_t i = 0; i < renderers_.size(); ++i)
      if (Renderer* r = renderers_[i]) f(r);
  }
  template <class F>
  void ForEachCamera(F&& f) const {
    for (size_t i = 0; i < cameras_.size(); ++i)
      if (Camera* c = cameras_[i]) f(c);
  }
  template <class F>
  void ForEachLight(F&& f) const {
    for (size_t i = 0; i < lights_.size(); ++i)
      if (Light* l = lights_[i]) f(l);
  }

  // Called by the components themselves when they are made and destroyed.
  void Add(Renderer* r);
  void Add(Camera* c);
  void Add(Light* l);
  void Add(VisibilityGroup* g);
  void Remove(Renderer* r);
  void Remove(VisibilityGroup* g);
  void Remove(Camera* c);
  void Remove(Light* l);

 private:
  struct View {
    Frustum frustum;
    int mask;
    Vector3 eye;
  };

  void Compact();
  // Judges one renderer against the views and raises its entry if it changed.
  void Judge(Renderer* r);
  void SetSeen(Renderer* r, bool seen);
  void JudgeGroup(VisibilityGroup* g);
  static void Raise(GameObject* object, bool visible);

  std::vector<Renderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<VisibilityGroup*> groups_;
  bool holes_ = false;
  std::vector<View> views_;  // kept between frames, so judging allocates nothing once warm
};

}  // namespace platform
