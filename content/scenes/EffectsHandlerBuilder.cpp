/*
 * Equips a root object with the EffectsHandler component and the child objects it works with.
 * BuildEffectsHandler creates the handler first, then fills its fields with two showers, a storm
 * and three glowing shapes, all children of the same root. Shower and Glow build the repeated
 * kinds of child and return them for the caller to store.
 */
#include "content/scenes/EffectsHandlerBuilder.h"

#include "audio/EffectsHandler.h"
#include "content/scenes/FireballBuilder.h"
#include "content/sounds/SoundLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/kits/LightningStrike.h"
#include "platform/kits/Rain.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

using platform::GameObject;
using platform::Vector3;
using platform::Vector4;

namespace {

// The sound sits on the same object as the rain and loops, so switching that one object governs
// both. It is handed back inactive, so no shower falls until it is activated.
GameObject* Shower(GameObject* root, const char* name, int drops, float speed, float alpha,
                   uint32_t seed) {
  GameObject* o = GameObject::Create(name, root);
  auto* sound = o->AddComponent<platform::AudioSource>();
  sound->SetClip(LoadSound("rainClip"));
  sound->SetLoop(true);
  auto* rain = o->AddComponent<platform::Rain>();
  rain->dropCount = drops;
  rain->fallSpeed = speed;
  rain->color.a = alpha;
  rain->seed = seed;
  o->SetActive(false);
  return o;
}

// Drawn see-through and without a shadow, so it reads as light and not as a solid body; the alpha
// in `color` sets how faint it is.
GameObject* Glow(GameObject* root, const char* name, std::shared_ptr<const platform::Mesh> mesh,
                 const Vector3& at, const Vector4& color) {
  GameObject* o = GameObject::Create(name, root);
  o->transform()->SetLocalPosition(at);
  auto* r = o->AddComponent<platform::MeshRenderer>(std::move(mesh), color);
  r->castShadows = false;
  r->transparent = true;
  return o;
}

}  // namespace

EffectsHandler* BuildEffectsHandler(GameObject* root, platform::Light* sun) {
  auto* handler = root->AddComponent<EffectsHandler>();
  handler->electricityPropellerPrefab = kElectricityPropellerTemplate;

  // The order fixes the index: 0 is the light shower, 1 the heavy one.
  handler->rainEffects = {Shower(root, "LightRain", 500, 20.0f, 0.26f, 0x51f15eedu),
                          Shower(root, "HeavyRain", 900, 27.0f, 0.36f, 0x7a3c9e1bu)};

  GameObject* storm = GameObject::Create("Storm", root);
  // Thunder and lightning share the storm's object.
  auto* thunder = storm->AddComponent<platform::AudioSource>();
  thunder->SetClip(LoadSound("thunderClip"));
  auto* strike = storm->AddComponent<platform::LightningStrike>();
  strike->skyHeight = 70.0f;
  strike->width = 1.2f;
  strike->thunderDelay = 1.2f;
  // A storm's strike lights the land up for a blink; a stronger flash burns the picture white.
  strike->flashPeak = 0.5f;
  strike->flash.light = sun;
  handler->thunderAndLightening = strike;

  handler->thunderboltEffect = Glow(root, "ThunderboltEffect", platform::Primitives::Cone(0.3f, 2.0f),
                                    Vector3(0.0f), Vector4(0.85f, 0.9f, 1.0f, 0.8f));
  // Raised 2.5 above the root, while the other two shapes sit at its origin.
  handler->heartEffect = Glow(root, "HeartEffect", platform::Primitives::Sphere(0.6f),
                              Vector3(0.0f, 2.5f, 0.0f), Vector4(1.0f, 0.3f, 0.45f, 0.8f));
  handler->floorEffect =
      Glow(root, "FloorEffect", platform::Primitives::Cylinder(3.0f, 0.05f), Vector3(0.0f),
           Vector4(1.0f, 0.85f, 0.4f, 0.5f));
  return handler;
}
