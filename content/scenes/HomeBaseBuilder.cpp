/*
 * Builds the home base under one root object: a log and a hidden fence piece for each log spot,
 * then four hidden bonfires. BuildHomeBase drives the other builders and files each result twice,
 * in the returned BuiltHomeBase and in the lists of the BonfireController on the root, where they
 * are sorted by owner and mate. A log and its fence are added in the same step, so one index in a
 * log list and its fence list means the same spot.
 */
#include "content/scenes/HomeBaseBuilder.h"

#include <string>

#include "content/models/FamilyModels.h"
#include "family/BonfireController.h"
#include "family/Log.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

using platform::GameObject;
using platform::Vector3;
using platform::Vector4;
using LogSpot = HomeBasePlacements::LogSpot;
namespace math = platform::math;

namespace {

// Uses the transform's non-local setter, so `at` is not an offset from `parent`; the bonfire's
// parts below are placed relative to theirs. `yaw` is in degrees.
GameObject* Placed(const std::string& name, GameObject* parent, const Vector3& at, float yaw) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetPositionAndRotation(at, math::Euler(0.0f, yaw, 0.0f));
  return go;
}

}  // namespace

Log* BuildLog(GameObject* parent, const LogSpot& spot) {
  // A hair above the ground, so that it rests on it wherever the ground under it bulges.
  GameObject* go =
      Placed(spot.logName, parent, spot.position + Vector3(0.0f, 0.03f, 0.0f), spot.yaw);
  go->SetTag("Log");
  go->SetLayer(platform::Layers::Define("Props"));
  go->AddComponent<platform::MeshRenderer>(FamilyModels::Log());
  const float r = FamilyModels::kLogRadius;
  // The centre is lifted by one radius, so the capsule's underside is level with the log's origin
  // instead of half sunk below it.
  go->AddComponent<platform::CapsuleCollider>(r, FamilyModels::kLogLength, 0,
                                              Vector3(0.0f, r, 0.0f));
  auto* log = go->AddComponent<Log>();
  log->owner = spot.owner;
  log->mateNumber = spot.mateNumber;
  log->logNumber = spot.logNumber;
  return log;
}

GameObject* BuildFence(GameObject* parent, const LogSpot& spot) {
  GameObject* go = Placed(spot.fenceName, parent, spot.position, spot.yaw);
  go->AddComponent<platform::MeshRenderer>(FamilyModels::Fence());
  // Down until the home base puts it up.
  go->SetActive(false);
  return go;
}

GameObject* BuildBonfire(GameObject* parent, int mate, const Vector3& at) {
  // The turn grows by 40 degrees a mate, from 40 for mate 1 to 160 for mate 4, so the identical
  // heaps face different ways.
  GameObject* go = Placed("Bonfire" + std::to_string(mate), parent, at, 40.0f * mate);
  GameObject* heap = GameObject::Create("Heap", go);
  heap->AddComponent<platform::MeshRenderer>(FamilyModels::Bonfire());

  GameObject* flames = GameObject::Create("Flames", go);
  flames->transform()->SetLocalPosition({0.0f, 0.35f, 0.0f});
  flames->transform()->SetLocalRotation(math::Euler(-90.0f, 0.0f, 0.0f));
  auto* fire = flames->AddComponent<platform::ParticleSystem>();
  // 40 particles a second that live 0.9 s make about 36 alive at once, so the cap of 80 does not
  // thin the fire.
  fire->emissionRate = 40.0f;
  fire->maxParticles = 80;
  fire->startLifetime = 0.9f;
  fire->startSpeed = 1.4f;
  fire->startSize = 0.6f;
  fire->startColor = {1.0f, 0.85f, 0.3f, 1.0f};
  // Alpha runs from 1 to 0 over a particle's life, so the flames fade out instead of vanishing.
  fire->endColor = {0.95f, 0.25f, 0.03f, 0.0f};
  fire->gravityModifier = -0.3f;
  fire->shape = platform::ParticleShape::kSphere;
  fire->shapeRadius = 0.35f;

  // The fire's light on the ground: a warm round, brightest in the middle, that nothing shades.
  const Vector4 warm[2] = {{1.0f, 0.55f, 0.15f, 0.22f}, {1.0f, 0.75f, 0.3f, 0.3f}};
  const float across[2] = {7.0f, 3.5f};
  for (int i = 0; i < 2; ++i) {
    GameObject* glow = GameObject::Create(i == 0 ? "Glow" : "GlowCore", go);
    // The core lies at 0.05 and the outer round at 0.04, so the two transparent rounds do not
    // share a plane.
    glow->transform()->SetLocalPosition({0.0f, 0.04f + 0.01f * i, 0.0f});
    glow->transform()->SetLocalScale({across[i], 1.0f, across[i]});
    auto* r = glow->AddComponent<platform::MeshRenderer>(FamilyModels::Glow(), warm[i]);
    r->transparent = true;
    r->castShadows = false;
    r->receiveShadows = false;
  }
  // Out until its mate is found.
  go->SetActive(false);
  return go;
}

// Reads bonfires[0] to bonfires[3], so the placements must hold four; the logs may be any number
// in any order.
BuiltHomeBase BuildHomeBase(const HomeBasePlacements& placements) {
  BuiltHomeBase out;
  GameObject* root = GameObject::Create("HomeBase");
  out.root = root;
  auto* home = root->AddComponent<BonfireController>();
  out.controller = home;
  for (const LogSpot& spot : placements.logs) {
    Log* log = BuildLog(root, spot);
    GameObject* fence = BuildFence(root, spot);
    out.logs.emplace_back(log);
    out.fences.emplace_back(fence);
    if (spot.owner == Constants::LogOwner::kOwnerPlayer) {
      home->playerLogs.emplace_back(log);
      home->playerFences.emplace_back(fence);
      // The player's spots skip the switch, so their mateNumber is not looked at.
      continue;
    }
    switch (spot.mateNumber) {
      case 1:
        home->clan1Logs.emplace_back(log);
        home->clan1Fences.emplace_back(fence);
        break;
      case 2:
        home->clan2Logs.emplace_back(log);
        home->clan2Fences.emplace_back(fence);
        break;
      case 3:
        home->clan3Logs.emplace_back(log);
        home->clan3Fences.emplace_back(fence);
        break;
      case 4:
        home->clan4Logs.emplace_back(log);
        home->clan4Fences.emplace_back(fence);
        break;
      // A spot with a number outside 1 to 4 still has its log and fence in `out`, but the
      // controller gets neither.
      default:
        break;
    }
  }
  for (int mate = 1; mate <= 4; ++mate) {
    GameObject* bonfire = BuildBonfire(root, mate, placements.bonfires[mate - 1]);
    home->clanBonefireObjects[mate - 1] = bonfire;
    out.bonfires.emplace_back(bonfire);
  }
  return out;
}
