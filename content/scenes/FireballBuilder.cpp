#include "content/scenes/FireballBuilder.h"

#include "audio/Propeller.h"
#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/kits/TravellingEffect.h"
#include "platform/kits/VisualEffect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "player/Fireball.h"

using platform::GameObject;
using platform::Vector3;
using platform::Vector4;

namespace {

// Light enough that one step's push of the throw sends it about 16 units ahead in a low arc
// of a little over a second and a half.
constexpr float kBallMass = 2.0f;
constexpr float kBallSize = 0.4f;
// Most of its speed comes back off the ground, so the first landing always rises again.
constexpr float kBallBounciness = 0.9f;

platform::ParticleSystem* Flames(GameObject* on) {
  auto* fire = on->AddComponent<platform::ParticleSystem>();
  fire->emissionRate = 70.0f;
  fire->maxParticles = 120;
  fire->startLifetime = 0.35f;
  fire->startSpeed = 0.7f;
  fire->startSize = 0.3f;
  fire->startColor = {1.0f, 0.85f, 0.3f, 1.0f};
  fire->endColor = {0.9f, 0.15f, 0.02f, 0.0f};
  fire->gravityModifier = -0.15f;  // flames lick upward
  fire->shape = platform::ParticleShape::kSphere;
  fire->shapeRadius = 0.15f;
  return fire;
}

void Explosion(GameObject* on) {
  auto* fx = on->AddComponent<platform::VisualEffect>();
  fx->duration = 1.4f;
  fx->flashPeak = 1.2f;
  fx->flashLength = 0.3f;
  platform::EffectBurst blast;
  blast.count = 70;
  blast.speed = 6.0f;
  blast.size = 0.55f;
  blast.lifetime = 0.6f;
  blast.startColor = {1.0f, 0.9f, 0.4f, 1.0f};
  blast.endColor = {0.85f, 0.2f, 0.02f, 0.0f};
  blast.radius = 0.3f;
  fx->AddBurst(blast);
  platform::EffectBurst embers;
  embers.count = 45;
  embers.speed = 9.0f;
  embers.size = 0.12f;
  embers.lifetime = 1.0f;
  embers.gravity = 1.0f;
  embers.startColor = {1.0f, 0.7f, 0.2f, 1.0f};
  embers.endColor = {1.0f, 0.3f, 0.0f, 0.0f};
  fx->AddBurst(embers);
  platform::EffectBurst smoke;
  smoke.count = 25;
  smoke.speed = 1.8f;
  smoke.size = 0.9f;
  smoke.lifetime = 1.4f;
  smoke.gravity = -0.1f;
  smoke.startColor = {0.35f, 0.3f, 0.28f, 0.7f};
  smoke.endColor = {0.2f, 0.2f, 0.2f, 0.0f};
  smoke.radius = 0.5f;
  fx->AddBurst(smoke);
}

}  // namespace

void BuildFireball(GameObject& root) {
  const int layer = platform::Layers::NameToLayer("Fireball");
  if (layer >= 0) root.SetLayer(layer);

  // In the paw the ball is carried: no body of its own in the world until it is thrown.
  auto* body = root.AddComponent<platform::Rigidbody>();
  body->SetMass(kBallMass);
  body->SetIsKinematic(true);
  // It does not tumble: its own up stays the world's, which the bounce is read against.
  body->SetConstraints(platform::RigidbodyConstraints::kFreezeRotation);
  auto* box = root.AddComponent<platform::BoxCollider>(Vector3(kBallSize));
  box->SetMaterial({0.4f, kBallBounciness});
  box->SetEnabled(false);

  GameObject* burning = GameObject::Create("fireballEffect", &root);
  burning->AddComponent<platform::MeshRenderer>(platform::Primitives::Sphere(0.2f),
                                                Vector4(1.0f, 0.75f, 0.2f, 1.0f));
  Flames(burning);

  GameObject* burst = GameObject::Create("explosionEffect", &root);
  Explosion(burst);
  burst->SetActive(false);

  auto* ball = root.AddComponent<Fireball>();
  ball->fireballEffect = burning;
  ball->explosionEffect = burst;
  ball->myCollider = box;
  ball->myRigidbody = body;
  ball->myTransform = root.transform();
}

void BuildElectricityPropeller(GameObject& root) {
  // The bright core, and around it a crackle of sparks that it sheds as it flies.
  auto* core = root.AddComponent<platform::MeshRenderer>(platform::Primitives::Sphere(0.25f),
                                                         Vector4(0.8f, 0.92f, 1.0f, 0.85f));
  core->transparent = true;
  core->castShadows = false;
  auto* sparks = root.AddComponent<platform::ParticleSystem>();
  sparks->playOnAwake = false;
  sparks->emissionRate = 160.0f;
  sparks->maxParticles = 200;
  sparks->startLifetime = 0.25f;
  sparks->startSpeed = 4.0f;
  sparks->startSize = 0.14f;
  sparks->startColor = {0.85f, 0.95f, 1.0f, 1.0f};
  sparks->endColor = {0.3f, 0.45f, 1.0f, 0.0f};
  sparks->shape = platform::ParticleShape::kSphere;
  sparks->shapeRadius = 0.35f;

  GameObject* glow = GameObject::Create("glow", &root);
  auto* halo = glow->AddComponent<platform::ParticleSystem>();
  halo->emissionRate = 40.0f;
  halo->maxParticles = 40;
  halo->startLifetime = 0.15f;
  halo->startSpeed = 0.2f;
  halo->startSize = 0.8f;
  halo->startColor = {0.6f, 0.8f, 1.0f, 0.6f};
  halo->endColor = {0.4f, 0.6f, 1.0f, 0.0f};
  halo->shape = platform::ParticleShape::kSphere;
  halo->shapeRadius = 0.1f;

  auto* flight = root.AddComponent<platform::TravellingEffect>();
  flight->speed = Propeller::kSpeed;
  flight->lifetime = Propeller::kLifetime;
  flight->destroyWhenDone = true;  // a copy made outside a pool is not kept
  root.AddComponent<Propeller>();
}

void RegisterPowerTemplates() {
  const int fireball = platform::Layers::Define("Fireball");
  if (fireball >= 0) {
    platform::Physics::IgnoreLayerCollision(fireball, fireball);
    const int player = platform::Layers::NameToLayer("Player");
    if (player >= 0) platform::Physics::IgnoreLayerCollision(fireball, player);
  }
  platform::World& world = platform::World::Current();
  world.RegisterTemplate(kFireballTemplate, BuildFireball);
  world.RegisterTemplate(kElectricityPropellerTemplate, BuildElectricityPropeller);
}
