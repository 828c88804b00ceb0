#include "content/scenes/ColonyBuilder.h"

#include <string>

#include "colony/Helper.h"
#include "colony/QuillPath.h"
#include "colony/QuillPoint.h"
#include "colony/WorkerRenderer.h"
#include "content/animators/ColonyAnimator.h"
#include "content/models/ColonyModels.h"
#include "content/models/MoonpixyModel.h"
#include "enemies/PhysicalIdleMovement.h"
#include "platform/anim/Animator.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/VisibilityGroup.h"

using platform::GameObject;
using platform::Vector3;
using platform::Vector4;
namespace math = platform::math;

namespace {

// The figures of one kind of member.
struct MemberFigures {
  float mass;
  int speed;         // 300 walks at 6 units a second
  float flyingYPos;  // how high the model floats as the member goes, at the kind's size
  const char* icon;  // the minimap marker
  Vector4 iconColor;
};

MemberFigures FiguresOf(HelperType type) {
  switch (type) {
    case HelperType::kSoldier:
      // Quick enough to keep up with the creature on its way to a fight.
      return {14.0f, 400, 0.55f, "diamond", {0.40f, 0.62f, 0.95f, 1.0f}};
    case HelperType::kQueen:
      // Stately: it walks home behind nobody.
      return {40.0f, 250, 0.35f, "star", {1.0f, 0.80f, 0.16f, 1.0f}};
    default:
      return {6.0f, 300, 0.45f, "square", {0.96f, 0.92f, 0.78f, 1.0f}};
  }
}

// A trigger sphere a member walks into, on "Ignore Raycast" so no ray meets it.
GameObject* PathPoint(const std::string& name, GameObject* path, const Vector3& at) {
  GameObject* point = GameObject::Create(name, path);
  point->SetLayer(platform::Layers::kIgnoreRaycast);
  point->transform()->SetPosition(at);
  // Its middle a little over the ground, where a member's body passes through it.
  point->AddComponent<platform::SphereCollider>(1.8f, Vector3(0.0f, 0.8f, 0.0f))
      ->SetIsTrigger(true);
  point->AddComponent<QuillPoint>();
  return point;
}

GameObject* Marker(const std::string& name, GameObject* parent, const Vector3& at) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetPosition(at);
  return go;
}

}  // namespace

Helper* BuildColonyMember(GameObject* root, HelperType type) {
  const MemberFigures f = FiguresOf(type);
  const float size = ColonyModels::Size(type);
  root->SetTag(kColonyMemberTag);

  auto* body = root->AddComponent<platform::Rigidbody>();
  body->SetMass(f.mass);
  body->SetConstraints(platform::RigidbodyConstraints::kFreezeRotation);

  // The model and its animator come before the member, which finds them when it wakes.
  GameObject* model = GameObject::Create("model", root);
  const ColonyModels::Parts parts = ColonyModels::Build(type, model);
  platform::Animator* animator = ColonyAnimator::Attach(model);
  animator->cullingMode = platform::AnimatedComponent::CullingMode::kCullUpdateTransforms;
  root->AddComponent<platform::CapsuleCollider>(MoonpixyModel::ColliderRadius() * size,
                                                MoonpixyModel::ColliderLength() * size, 2,
                                                MoonpixyModel::ColliderCenter() * size);

  // Far from every view the whole member is judged as one: a sphere round its model, as it
  // flies too, with room for a wing swung out.
  const float reach = 0.5f * ColonyModels::Length(type) + 0.6f * size;
  auto* group = root->AddComponent<platform::VisibilityGroup>(
      Vector3(0.0f, 0.4f * size + 0.5f * f.flyingYPos, -0.1f * size), reach + f.flyingYPos);
  group->cullDistance = 150.0f;

  auto* helper = root->AddComponent<Helper>();
  helper->type = type;
  helper->model = model;
  helper->canFly = true;
  helper->groundedYPos = 0.0f;
  helper->flyingYPos = f.flyingYPos;
  helper->speed = f.speed;
  helper->graphicPrefab = f.icon;
  helper->icon = f.iconColor;

  // The body is seen whenever any of the member is.
  if (!parts.skin.empty() && parts.skin.front()) {
    auto* relay = parts.skin.front()->gameObject()->AddComponent<WorkerRenderer>();
    relay->workerParent = helper;
  }
  if (type == HelperType::kWorker) {
    auto* pacing = root->AddComponent<PhysicalIdleMovement>();
    pacing->moveDistance = 3.0f;
  }
  return helper;
}

BuiltColony BuildColony(const ColonyPlacements& placements) {
  BuiltColony out;
  GameObject* root = GameObject::Create("Colony");
  out.root = root;

  // The home: the volumes, and a place at home and at work for every member.
  GameObject* homeRoot = GameObject::Create("ColonyHome", root);
  homeRoot->transform()->SetPositionAndRotation(placements.homeCentre,
                                                math::Euler(0.0f, placements.homeYaw, 0.0f));
  GameObject* home = GameObject::Create("WorkerHome", homeRoot);
  home->SetTag("WorkerHome");
  home->SetLayer(platform::Layers::kIgnoreRaycast);
  home->AddComponent<platform::BoxCollider>(placements.homeSize,
                                            Vector3(0.0f, placements.homeSize.y * 0.5f, 0.0f))
      ->SetIsTrigger(true);
  out.home = home;
  GameObject* eater = GameObject::Create("QueenFoodEater", homeRoot);
  eater->SetTag("QueenFoodEater");
  eater->SetLayer(platform::Layers::kIgnoreRaycast);
  eater->transform()->SetPosition(placements.kingStand);
  eater->AddComponent<platform::SphereCollider>(ColonyPlacements::kFoodEaterRadius)
      ->SetIsTrigger(true);
  out.foodEater = eater;

  GameObject* pathRoot = GameObject::Create("ColonyPaths", root);
  for (const ColonyPlacements::Path& p : placements.paths) {
    GameObject* go = GameObject::Create(p.name, pathRoot);
    auto* path = go->AddComponent<QuillPath>();
    path->checkTag = kColonyMemberTag;
    for (size_t i = 0; i < p.points.size(); ++i) {
      GameObject* point = PathPoint("Point" + std::to_string(i + 1), go, p.points[i]);
      path->pathPoints.push_back(point->GetComponent<QuillPoint>());
    }
    out.paths.push_back(path);
  }

  out.workerData = {{1, {}}, {2, {}}};
  out.soliderData = {{1, {}}, {2, {}}};
  for (const ColonyPlacements::Member& m : placements.members) {
    GameObject* go = GameObject::Create(m.name, root);
    go->transform()->SetPositionAndRotation(m.position + Vector3(0.0f, 0.05f, 0.0f),
                                            math::Euler(0.0f, m.yaw, 0.0f));
    Helper* helper = BuildColonyMember(go, m.type);
    helper->workerCategory = m.category;
    helper->workerNum = m.number;
    if (m.path >= 0 && m.path < static_cast<int>(out.paths.size()))
      helper->path = out.paths[m.path];
    helper->homeTransform = Marker("Home." + m.name, homeRoot, m.home)->transform();
    if (m.type == HelperType::kWorker)
      helper->workPointTransform =
          Marker("WorkPoint." + m.name, homeRoot, m.workPoint)->transform();

    switch (m.type) {
      case HelperType::kWorker:
        if (m.category >= 1 && m.category <= 2)
          out.workerData[m.category - 1].workers.push_back(helper);
        break;
      case HelperType::kSoldier:
        if (m.category >= 1 && m.category <= 2)
          out.soliderData[m.category - 1].workers.push_back(helper);
        out.soldiers.push_back(helper);
        break;
      case HelperType::kQueen:
        out.queen = helper;
        break;
    }
  }
  return out;
}
