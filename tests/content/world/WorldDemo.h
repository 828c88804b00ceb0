#pragma once

#include "content/animators/MoonpixyAnimator.h"
#include "content/models/MoonpixyModel.h"
#include "content/world/WorldBuilder.h"
#include "content/world/WorldLayout.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/kits/PathFollower.h"
#include "platform/render/Camera.h"

namespace world_demo {

// Keeps a camera turned toward its target, as the opening fly-over does.
class LookAtTarget : public platform::Component {
 public:
  platform::Handle<platform::Transform> target;
  platform::Vector3 offset{0.0f, 0.5f, 0.0f};
  void LateUpdate() override {
    if (target) transform()->LookAt(target->position() + offset);
  }
};

// The world with the creature standing at its start and a camera on the fly-over path: the
// opening of the gameplay scene without the game's own components.
struct Demo {
  BuiltWorld world;
  platform::GameObject* creature = nullptr;
  platform::GameObject* model = nullptr;
  platform::Animator* animator = nullptr;
  platform::Camera* camera = nullptr;
  platform::PathFollower* flyOver = nullptr;
};

inline Demo BuildDemo(const WorldLayout& layout) {
  using namespace platform;
  Demo d;
  d.world = BuildWorld(layout);
  d.creature = GameObject::Create("Moonpixy");
  d.creature->SetTag("Player");
  d.creature->SetLayer(Layers::NameToLayer("Player"));
  d.creature->transform()->SetPositionAndRotation(layout.creatureStart,
                                                  math::Euler(0.0f, layout.creatureStartYaw, 0.0f));
  d.model = GameObject::Create("model", d.creature);
  MoonpixyModel::Build(d.model);
  d.animator = MoonpixyAnimator::Attach(d.model);

  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition(layout.flyOverPath.front());
  d.camera = cam->AddComponent<Camera>();
  d.camera->fieldOfView = 55.0f;
  d.flyOver = cam->AddComponent<PathFollower>();
  d.flyOver->waypoints = layout.flyOverPath;
  d.flyOver->smooth = true;
  d.flyOver->speed = 4.0f;
  d.flyOver->playOnStart = true;
  auto* look = cam->AddComponent<LookAtTarget>();
  look->target = d.creature->transform();
  return d;
}

}  // namespace world_demo
