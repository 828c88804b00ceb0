#include "content/scenes/EnemyBuilder.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>

#include "content/animators/EnemyAnimator.h"
#include "content/models/EnemyModels.h"
#include "content/sounds/SoundLibrary.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyRenderer.h"
#include "enemies/PhysicalIdleMovement.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/kits/HealthBar.h"
#include "platform/kits/VisualEffect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/VisibilityGroup.h"
#include "progress/Controller.h"

using platform::Bounds;
using platform::GameObject;
using platform::Transform;
using platform::Vector3;
using platform::Vector4;
using Kind = Constants::EnemyType;

namespace {

// Figures at size 1, set against the creature as a new player has it: blows of 70 (the attack
// it starts with), one blow every 0.8 s or so, an energy bar of 250 that every kill fills
// again. Prey dies to one blow and pays little. A lone hunter takes two to five blows and
// bites back hard enough that a careless fight with two or three at once ends badly; the
// bite rhythm is half the kind's beat (EnemyAnimator::Beat).
EnemyFigures MakeFigures(Kind kind) {
  EnemyFigures f;
  switch (kind) {
    case Kind::kEnemySpider:
      // Lurks where it is, then rushes.
      f.maxHealth = 140;
      f.rewardValue = 60;
      f.damageValue = 20;
      f.speed = 280;
      f.mass = 4.0f;
      break;
    case Kind::kEnemyPlantMonster:
      // Rooted: it never moves from its spot, only turns and lunges.
      f.maxHealth = 180;
      f.rewardValue = 80;
      f.damageValue = 24;
      f.speed = 0;
      f.mass = 30.0f;
      break;
    case Kind::kEnemyBee:
      f.maxHealth = 100;
      f.rewardValue = 50;
      f.damageValue = 14;
      f.speed = 320;
      f.isSmall = true;
      f.canFly = true;
      f.attackInAir = true;
      f.flyingModelYPos = 1.2f;
      f.paces = true;
      f.moveDistance = 12.0f;
      f.mass = 1.0f;
      break;
    case Kind::kEnemyDragonFly:
      // Prey: darts away, faster than the creature walks but not than it runs.
      f.maxHealth = 60;
      f.rewardValue = 40;
      f.damageValue = 6;
      f.speed = 360;
      f.canAttack = false;
      f.isSmall = true;
      f.canFly = true;
      f.flyingModelYPos = 1.5f;
      f.paces = true;
      f.moveDistance = 15.0f;
      f.mass = 1.0f;
      break;
    case Kind::kEnemyRhinoBeetle:
      // Slow and heavy: the longest fight of the common kinds.
      f.maxHealth = 320;
      f.rewardValue = 160;
      f.damageValue = 36;
      f.speed = 200;
      f.canDrown = true;
      f.paces = true;
      f.moveDistance = 10.0f;
      f.mass = 25.0f;
      break;
    case Kind::kEnemyScorpion:
      f.maxHealth = 200;
      f.rewardValue = 90;
      f.damageValue = 28;
      f.speed = 240;
      f.canDrown = true;
      f.paces = true;
      f.moveDistance = 10.0f;
      f.mass = 6.0f;
      break;
    case Kind::kEnemyAnt:
      // Prey: scurries off, easily caught.
      f.maxHealth = 60;
      f.rewardValue = 30;
      f.damageValue = 6;
      f.speed = 260;
      f.canAttack = false;
      f.isSmall = true;
      f.canDrown = true;
      f.paces = true;
      f.moveDistance = 8.0f;
      f.mass = 1.0f;
      break;
    case Kind::kEnemyClan:
      // A warrior on patrol.
      f.maxHealth = 240;
      f.rewardValue = 120;
      f.damageValue = 30;
      f.speed = 300;
      f.canDrown = true;
      f.paces = true;
      f.moveDistance = 15.0f;
      f.mass = 10.0f;
      break;
    case Kind::kEnemyMoonpixy:
      // One of the creature's own kind: as quick as it, flying low when it runs.
      f.maxHealth = 280;
      f.rewardValue = 150;
      f.damageValue = 24;
      f.speed = 380;
      f.canFly = true;
      f.flyingModelYPos = 0.6f;
      f.deathModelYPos = -0.1f;
      f.paces = true;
      f.moveDistance = 20.0f;
      f.mass = 15.0f;
      break;
    default:
      break;
  }
  return f;
}

// The kind's sound names are this stem with "AttackClip" and "DeathClip".
const char* SoundStem(Kind kind) {
  switch (kind) {
    case Kind::kEnemySpider:
      return "spider";
    case Kind::kEnemyPlantMonster:
      return "plantMonster";
    case Kind::kEnemyBee:
      return "bee";
    case Kind::kEnemyDragonFly:
      return "dragonfly";
    case Kind::kEnemyRhinoBeetle:
      return "rhinoBeetle";
    case Kind::kEnemyScorpion:
      return "scorpion";
    case Kind::kEnemyAnt:
      return "ant";
    case Kind::kEnemyClan:
      return "clanMember";
    case Kind::kEnemyMoonpixy:
      return "rogueMoonpixy";
    default:
      return "";
  }
}

// The second colour of a kind's burst, beside its main one.
Vector4 BurstColor(Kind kind) {
  switch (kind) {
    case Kind::kEnemyPlantMonster:
      return {0.20f, 0.50f, 0.14f, 1.0f};  // the stem and leaves
    case Kind::kEnemyBee:
      return {0.10f, 0.08f, 0.05f, 1.0f};  // the stripes
    case Kind::kEnemyDragonFly:
      return {0.25f, 0.95f, 0.35f, 1.0f};  // the eyes
    case Kind::kEnemyAnt:
      return {0.30f, 0.09f, 0.04f, 1.0f};
    default:
      return {0.9f, 0.9f, 0.9f, 1.0f};
  }
}

// Hunters show red on the map, prey a calm green.
constexpr const char* kHunterIcon = "triangle";
constexpr const char* kPreyIcon = "diamond";
const Vector4 kHunterColor{0.95f, 0.22f, 0.18f, 1.0f};
const Vector4 kPreyColor{0.35f, 0.85f, 0.40f, 1.0f};

// Everything drawn under `model`, as a box in the space of `root`.
Bounds ModelBoundsIn(const Transform* root, GameObject* model) {
  Bounds all;
  bool first = true;
  const platform::Matrix4 toRoot = root->worldToLocalMatrix();
  for (platform::MeshRenderer* r : model->GetComponentsInChildren<platform::MeshRenderer>(true)) {
    if (!r->mesh) continue;
    const Bounds& local = r->mesh->bounds();
    const platform::Matrix4 m = toRoot * r->transform()->localToWorldMatrix();
    for (int corner = 0; corner < 8; ++corner) {
      const Vector3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                         (corner & 4) ? 1.0f : -1.0f);
      const Vector3 p = Vector3(m * Vector4(local.center + local.extents * sign, 1.0f));
      if (first) all = Bounds(p, Vector3(0.0f));
      all.Encapsulate(p);
      first = false;
    }
  }
  return all;
}

platform::AudioSource* Voice(GameObject* root, const std::string& clip) {
  auto* source = root->AddComponent<platform::AudioSource>();
  source->playOnAwake = false;
  source->SetClip(LoadSound(clip));
  source->SetLoop(false);
  // Heard where it is, and not at all from across the world: hundreds of them live there.
  source->SetSpatialBlend(1.0f);
  source->SetRolloffMode(platform::AudioRolloffMode::kLinear);
  source->SetMinDistance(3.0f);
  source->SetMaxDistance(45.0f);
  source->SetVolume(Controller::GetSFXValue());
  return source;
}

// A quick pop in the kind's colours where its body was. The body goes 0.25 s after the burst
// starts, and takes this child with it, so the burst is bright and over by then.
GameObject* DieEffect(GameObject* root, Kind kind, const Vector3& at, float reach) {
  GameObject* fx = GameObject::Create("DieEffect", root);
  fx->SetActive(false);
  fx->transform()->SetLocalPosition(at);
  auto* effect = fx->AddComponent<platform::VisualEffect>();
  effect->duration = 0.3f;
  platform::EffectBurst body;
  body.count = 16;
  body.speed = 7.0f * reach;
  body.size = 0.22f * reach;
  body.lifetime = 0.25f;
  body.gravity = 0.5f;
  body.radius = 0.3f * reach;
  body.startColor = EnemyModels::MainColor(kind);
  body.endColor = Vector4(Vector3(body.startColor), 0.0f);
  effect->AddBurst(body);
  platform::EffectBurst bits = body;
  bits.count = 10;
  bits.speed = 5.0f * reach;
  bits.size = 0.14f * reach;
  bits.startColor = BurstColor(kind);
  bits.endColor = Vector4(Vector3(bits.startColor), 0.0f);
  effect->AddBurst(bits);
  platform::EffectBurst puff;
  puff.count = 5;
  puff.speed = 1.5f * reach;
  puff.size = 0.6f * reach;
  puff.lifetime = 0.25f;
  puff.radius = 0.2f * reach;
  puff.startColor = {1.0f, 1.0f, 0.92f, 0.7f};
  puff.endColor = {1.0f, 1.0f, 0.92f, 0.0f};
  effect->AddBurst(puff);
  return fx;
}

int LayerNamed(const char* name) {
  const int layer = platform::Layers::NameToLayer(name);
  return layer >= 0 ? layer : platform::Layers::Define(name);
}

}  // namespace

const EnemyFigures& FiguresOf(Kind kind) {
  static const std::map<Kind, EnemyFigures> figures = [] {
    std::map<Kind, EnemyFigures> all;
    for (Kind k : EnemyModels::Kinds()) all[k] = MakeFigures(k);
    return all;
  }();
  static const EnemyFigures none;
  auto found = figures.find(kind);
  return found == figures.end() ? none : found->second;
}

std::string EnemySoundName(Kind kind, bool death) {
  return std::string(SoundStem(kind)) + (death ? "DeathClip" : "AttackClip");
}

Enemy* BuildEnemy(GameObject* root, Kind kind, const EnemyOptions& options) {
  assert(kind != Kind::kEnemyNone && "an enemy needs a kind");
  const EnemyFigures& f = FiguresOf(kind);
  const float size = options.size > 0.0f ? options.size : 1.0f;
  const int enemyLayer = LayerNamed("Enemy");
  // The enemy switches to this one when it dies.
  LayerNamed("EnemyDead");
  root->SetTag("Enemy");

  auto* body = root->AddComponent<platform::Rigidbody>();
  body->SetMass(f.mass * size * size);
  body->SetConstraints(platform::RigidbodyConstraints::kFreezeRotation);

  // The model and its animator come before the enemy, which finds them when it starts.
  GameObject* model = GameObject::Create("model", root);
  model->transform()->SetLocalPosition({0.0f, f.normalModelYPos * size, 0.0f});
  EnemyModelOptions look;
  look.size = size;
  look.color = options.clanColor;
  const EnemyModels::Parts parts = EnemyModels::Build(kind, model, look);
  platform::Animator* animator = EnemyAnimator::Attach(kind, model);
  // Hundreds rest out of sight: their beat and bites run on, their legs need not move.
  animator->cullingMode = platform::AnimatedComponent::CullingMode::kCullUpdateTransforms;

  // The collider holds the model as it stands at rest.
  const Bounds box = ModelBoundsIn(root->transform(), model);
  root->AddComponent<platform::BoxCollider>(box.size(), box.center);
  // Far from every view the whole enemy, bar and burst included, is judged as one; the sphere
  // leaves room for a leg or a wing swung out by a clip.
  auto* group = root->AddComponent<platform::VisibilityGroup>(
      box.center, 1.3f * glm::length(box.extents) + 0.5f);
  // Beyond this an enemy is no more than a few pixels: not drawn, and at rest it stays asleep.
  group->cullDistance = std::clamp(100.0f * glm::length(box.extents), 100.0f, 250.0f);

  auto* enemy = root->AddComponent<Enemy>();
  enemy->model = model;
  enemy->myAnimator = animator;
  enemy->type = kind;
  enemy->maxHealth = std::max(1, static_cast<int>(std::lround(f.maxHealth * size)));
  enemy->rewardValue = static_cast<int>(std::lround(f.rewardValue * size));
  enemy->damageValue = static_cast<int>(std::lround(f.damageValue * std::sqrt(size)));
  enemy->speed = f.speed;
  enemy->canAttack = f.canAttack;
  enemy->isSmall = f.isSmall;
  enemy->canFly = f.canFly;
  enemy->canDrown = f.canDrown;
  enemy->onWaterOnly = f.onWaterOnly;
  enemy->attackInAir = f.attackInAir;
  enemy->normalModelYPos = f.normalModelYPos * size;
  enemy->flyingModelYPos = f.flyingModelYPos * size;
  enemy->deathModelYPos = f.deathModelYPos * size;
  enemy->isColliderTriggerEnemy = options.selfStarting;
  enemy->canColliderTriggerEnemyBeAttacked = options.selfStarting && options.provokedByVolume;
  enemy->graphicPrefab = f.canAttack ? kHunterIcon : kPreyIcon;
  enemy->icon = f.canAttack ? kHunterColor : kPreyColor;
  enemy->attackSource = Voice(root, EnemySoundName(kind, false));
  enemy->deathSource = Voice(root, EnemySoundName(kind, true));

  // The relay sits on the body's own renderer, the one the enemy switches off when it bursts:
  // unseen then, the enemy is removed at once.
  if (!parts.skin.empty() && parts.skin.front()) {
    platform::MeshRenderer* skin = parts.skin.front().Get();
    enemy->enemyRenderer = skin;
    auto* relay = skin->gameObject()->AddComponent<EnemyRenderer>();
    relay->parent = enemy;
  }

  GameObject* barObject = GameObject::Create("HealthBar", root);
  auto* bar = barObject->AddComponent<platform::HealthBar>();
  const float reach = EnemyModels::Length(kind) * size;
  // Over the model's top, and over a flyer's as it flies, where the bar is seen.
  const float top = box.max().y + (f.canFly ? f.flyingModelYPos * size : 0.0f);
  bar->offset = {0.0f, top + 0.25f + 0.1f * reach, 0.0f};
  bar->size = {std::clamp(0.6f + 0.3f * reach, 0.9f, 1.8f), 0.16f};
  bar->SetMaxValue(static_cast<float>(enemy->maxHealth));
  bar->SetValue(static_cast<float>(enemy->maxHealth));
  bar->Hide();  // the enemy shows it when it comes into play
  enemy->energyBar = bar;

  if (!EnemyAnimator::HasDead(kind)) {
    const Vector3 at = parts.hitTarget
                           ? root->transform()->InverseTransformPoint(parts.hitTarget->position())
                           : box.center;
    enemy->dieEffect = DieEffect(root, kind, at, std::max(0.6f, reach * 0.6f));
  }

  const bool paces = options.paces < 0 ? f.paces : options.paces > 0;
  if (paces) {
    auto* pacing = root->AddComponent<PhysicalIdleMovement>();
    pacing->moveDistance = f.moveDistance * std::max(1.0f, size);
  }

  root->SetLayerRecursively(enemyLayer);
  return enemy;
}

void RegisterEnemyTemplates() {
  platform::World& world = platform::World::Current();
  for (Kind kind : EnemyModels::Kinds())
    world.RegisterTemplate(EnemyTemplateName(kind),
                           [kind](GameObject& root) { BuildEnemy(&root, kind); });
}

std::string EnemyTemplateName(Kind kind) { return "Enemy." + ToString(kind); }
