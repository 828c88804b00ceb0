/*
 * Assembles the player's creature on a root that the caller supplies. BuildCreature lays down the
 * body and capsule first, then the model, then the QuillPlayer component, which is wired to the
 * model's parts, and last the child objects: shield, home and trigger volumes. That order matters,
 * because the component takes pointers from the finished model and one volume takes its radius
 * from the component. The helpers above it each add one piece, and the options decide which of the
 * optional pieces are made.
 */
#include "content/scenes/CreatureBuilder.h"

#include <algorithm>

#include "content/animators/MoonpixyAnimator.h"
#include "content/models/MoonpixyModel.h"
#include "content/scenes/FireballBuilder.h"
#include "content/sounds/SoundLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/core/Layers.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "player/PlayerModel.h"
#include "player/QuillPlayer.h"

using platform::GameObject;
using platform::Vector3;

namespace {

// Heavier than the glide force can lift (300 / 9.81), so a glide sinks slowly to the ground.
constexpr float kCreatureMass = 40.0f;

// Clips are appended in the order of the names, so a list's index matches the number in the clip's
// name. Run this once per creature: a second call would add the same clips to the three lists
// again.
void LoadCreatureSounds(QuillPlayer* p) {
  for (const char* n : {"attackingClip0", "attackingClip1", "attackingClip2"})
    p->attackingClip.push_back(LoadSound(n));
  for (const char* n : {"startingClip0", "startingClip1"}) p->startingClip.push_back(LoadSound(n));
  for (const char* n : {"randomSoundClip0", "randomSoundClip1", "randomSoundClip2"})
    p->randomSoundClip.push_back(LoadSound(n));
  p->runningClip = LoadSound("runningClip");
  p->flyingClip = LoadSound("flyingClip");
  p->deathClip = LoadSound("deathClip");
  p->eatingClip = LoadSound("eatingClip");
  p->foodPickUpClip = LoadSound("foodPickUpClip");
  p->foodDropClip = LoadSound("foodDropClip");
}

// A sphere trigger that moves with the creature. Only enemies and colony members listen to it:
// the creature's own trigger entries come from its capsule alone, and ray casts pass through it.
void AddVolume(GameObject* root, const char* tag, float radius, const Vector3& centre) {
  auto* volume = GameObject::Create(tag, root);
  volume->SetTag(tag);
  volume->SetLayer(platform::Layers::kIgnoreRaycast);
  volume->transform()->SetLocalPosition(centre);
  volume->AddComponent<platform::SphereCollider>(radius)->SetIsTrigger(true);
}

// The shield of invincibility: a see-through bubble around the whole creature with a fainter
// glow just outside it, hidden until a shield is used.
GameObject* AddShield(GameObject* root, const CreatureCapsule& capsule) {
  auto* shield = GameObject::Create("Shield", root);
  shield->SetLayer(platform::Layers::kIgnoreRaycast);
  shield->transform()->SetLocalPosition(capsule.center);
  // The larger of half the height and the radius reaches the capsule's farthest point, even when
  // the height is less than the diameter. With height 2 and radius 0.5 the bubble's radius is 1 *
  // 1.3 = 1.3, and the glow's is 1.3 * 1.12 = 1.456.
  const float radius = std::max(capsule.height * 0.5f, capsule.radius) * 1.3f;
  auto* bubble = shield->AddComponent<platform::MeshRenderer>(
      platform::Primitives::Sphere(radius), platform::Vector4(0.45f, 0.85f, 1.0f, 0.28f));
  bubble->transparent = true;
  // As a child of the shield, the glow shares its centre and is shown and hidden with it, so only
  // the shield has to be switched.
  auto* glow = GameObject::Create("ShieldGlow", shield);
  glow->SetLayer(platform::Layers::kIgnoreRaycast);
  auto* halo = glow->AddComponent<platform::MeshRenderer>(
      platform::Primitives::Sphere(radius * 1.12f), platform::Vector4(1.0f, 0.9f, 0.5f, 0.12f));
  halo->transparent = true;
  shield->SetActive(false);
  return shield;
}

}  // namespace

QuillPlayer* BuildCreature(GameObject* root, const CreatureOptions& o) {
  const int playerLayer = platform::Layers::NameToLayer("Player");
  root->SetTag("Player");
  // A negative index means no layer has that name; root and model then keep the layer they have.
  if (playerLayer >= 0) root->SetLayer(playerLayer);

  auto* body = root->AddComponent<platform::Rigidbody>();
  body->SetMass(kCreatureMass);
  if (o.moonpixyFigures) body->SetDrag(0.5f);
  body->SetConstraints(platform::RigidbodyConstraints::kFreezeRotation);
  auto* capsule = root->AddComponent<platform::CapsuleCollider>(
      o.capsule.radius, o.capsule.height, o.capsule.direction, o.capsule.center);
  if (o.surface) capsule->SetMaterial(*o.surface);

  // The model and its parts come first: the creature's component is created after them.
  auto* model = GameObject::Create("model", root);
  model->transform()->SetLocalPosition({0.0f, o.modelHeight, 0.0f});
  // With a given graph only the skin is filled in, and the other parts stay as Parts sets them up.
  MoonpixyModel::Parts parts;
  if (o.graph) {
    model->AddComponent<platform::Animator>(o.graph);
    model->AddComponent<PlayerModel>();
    parts.skin = {model->AddComponent<platform::MeshRenderer>(platform::Primitives::Box(),
                                                              MoonpixyModel::BodyColor())};
  } else {
    parts = MoonpixyModel::Build(model);
    MoonpixyAnimator::Attach(model);
    model->AddComponent<PlayerModel>();
  }
  // Runs before the shield and the volumes exist and covers the model alone, so those keep their
  // "Ignore Raycast" layer.
  if (playerLayer >= 0) model->SetLayerRecursively(playerLayer);

  auto* p = root->AddComponent<QuillPlayer>();
  p->myRenderer = parts.skin;
  p->faceTransform = parts.face;
  p->throwHandTransform = parts.mouth;
  p->fireballPrefab = kFireballTemplate;
  p->foodPickupLocation = parts.mouth;
  // The hit target may be missing, so it is tested before its object is asked for.
  p->effectHitTarget = parts.hitTarget ? parts.hitTarget->gameObject() : nullptr;
  p->model = model;
  p->canFly = true;
  p->canHighFly = true;
  p->enemyLayer = platform::Layers::GetMask({"Enemy"});
  if (o.moonpixyFigures) {
    p->canSwim = true;
    p->canChangeModelPosForSwim = true;
    p->canChangeModelPosOnDeath = true;
    p->flyingModelYPos = 0.7f;
    p->attackModelYPos = 0.4f;
    p->deathModelYPos = -0.1f;
    p->sphereRadius = 30.0f;
    p->terrainLayer = platform::Layers::GetMask({"Terrain"});
  }
  // Equal corners, the default, leave the component's own limits alone. Corners (-50, 0, -40) and
  // (50, 0, 40) limit x to -50..50 and z to -40..40; height is not used.
  if (o.playAreaMin != o.playAreaMax) {
    p->xDownLimit = o.playAreaMin.x;
    p->xUpLimit = o.playAreaMax.x;
    p->zDownLimit = o.playAreaMin.z;
    p->zUpLimit = o.playAreaMax.z;
  }
  if (o.sounds) LoadCreatureSounds(p);

  p->shield = AddShield(root, o.capsule);

  auto* home = GameObject::Create("Home", root);
  p->homeTransform = home->transform();

  if (o.enemyVolumes) {
    AddVolume(root, "EnemyGeneratorTrigger", kEngageRadius, o.capsule.center);
    // Needs the component to exist, since the bite's reach is read from it at this moment: an
    // attackRadius of 2 gives a sphere of 2.5.
    AddVolume(root, "AttackCheckCollider", p->attackRadius + kEnemyBiteMargin, o.capsule.center);
  }
  if (o.colonyVolume)
    AddVolume(root, "WorkerFollowCollider", kWorkerFollowRadius, o.capsule.center);
  return p;
}
