#include "audio/Propeller.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/kits/TravellingEffect.h"
#include "platform/kits/VisualEffect.h"

void Propeller::Init(platform::Transform* player) {
  myTransform = transform();
  myTransform->SetLocalScale(platform::Vector3(1.0f));
  playerTransform = player;
  auto* flight = GetComponent<platform::TravellingEffect>();
  if (!flight) {
    // Nothing to carry it: a discharge that cannot fly is not shown at all.
    platform::VisualEffect::Retire(gameObject(), true);
    return;
  }
  flight->speed = kSpeed;
  flight->lifetime = kLifetime;
  flight->LaunchAlong(myTransform->position(), player ? player->gameObject() : nullptr, player);
}
