#include "content/scenes/ThrownEffectBuilder.h"

#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/kits/TravellingEffect.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"

using platform::GameObject;
using platform::Vector3;
using platform::Vector4;

namespace {

struct Look {
  const char* name;
  Vector4 color;
  Vector3 radii;     // of the drawn body, long along the way it flies
  float ballRadius;  // of the solid ball that touches the creature
  float speed;
  float trailSize;
};

// Slow enough that the ball is inside the creature's body for a few frames before it would
// reach the point it aims at, so the body always feels the touch.
Look LookOf(ThrownEffectKind kind) {
  switch (kind) {
    case ThrownEffectKind::kSting:
      return {"Sting", {1.0f, 0.85f, 0.1f, 1.0f}, {0.07f, 0.07f, 0.22f}, 0.2f, 14.0f, 0.12f};
    case ThrownEffectKind::kSpit:
      return {"Spit", {0.35f, 0.85f, 0.2f, 1.0f}, {0.2f, 0.2f, 0.24f}, 0.25f, 10.0f, 0.2f};
    case ThrownEffectKind::kClanSpear:
      return {"ClanSpear", {0.65f, 0.22f, 0.12f, 1.0f}, {0.05f, 0.05f, 0.6f}, 0.2f, 13.0f, 0.1f};
  }
  return LookOf(ThrownEffectKind::kSting);
}

}  // namespace

std::string ThrownEffectTemplateName(ThrownEffectKind kind) {
  return std::string("ThrownEffect.") + LookOf(kind).name;
}

platform::TravellingEffect* BuildThrownEffect(GameObject& root, ThrownEffectKind kind) {
  const Look look = LookOf(kind);
  root.SetTag("SpecialEffect");
  root.SetLayer(platform::Layers::kIgnoreRaycast);

  auto* body = root.AddComponent<platform::Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  root.AddComponent<platform::SphereCollider>(look.ballRadius);

  auto* flight = root.AddComponent<platform::TravellingEffect>();
  flight->speed = look.speed;
  flight->lifetime = 3.0f;
  // Only just short of the point it aims at: the touch of the creature's body is the hit.
  flight->hitRadius = 0.05f;
  // Pooled copies go back to their pool; a copy whose thrower is gone is not kept.
  flight->destroyWhenDone = true;

  auto* drawn = GameObject::Create("look", &root);
  drawn->SetLayer(platform::Layers::kIgnoreRaycast);
  drawn->AddComponent<platform::MeshRenderer>(platform::Primitives::Ellipsoid(look.radii),
                                              look.color);

  auto* trail = GameObject::Create("trail", &root);
  trail->SetLayer(platform::Layers::kIgnoreRaycast);
  auto* sparks = trail->AddComponent<platform::ParticleSystem>();
  sparks->playOnAwake = false;
  sparks->emissionRate = 50.0f;
  sparks->startLifetime = 0.25f;
  sparks->startSpeed = 0.5f;
  sparks->startSize = look.trailSize;
  sparks->startColor = look.color;
  sparks->endColor = Vector4(look.color.r, look.color.g, look.color.b, 0.0f);
  sparks->shape = platform::ParticleShape::kSphere;
  sparks->shapeRadius = look.ballRadius * 0.5f;
  return flight;
}

void RegisterThrownEffectTemplates() {
  platform::World& world = platform::World::Current();
  for (ThrownEffectKind kind :
       {ThrownEffectKind::kSting, ThrownEffectKind::kSpit, ThrownEffectKind::kClanSpear}) {
    world.RegisterTemplate(ThrownEffectTemplateName(kind),
                           [kind](GameObject& root) { BuildThrownEffect(root, kind); });
  }
}
