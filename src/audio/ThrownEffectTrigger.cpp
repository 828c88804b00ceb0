#include "audio/ThrownEffectTrigger.h"

#include "enemies/ThrownEffectEnemy.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

void SpecialEffectTrigger::OnTriggerEnter(platform::Collider* other) {
  if (!other || !other->gameObject()->CompareTag("Player")) return;
  if (SpecialEffectEnemy* enemy = specialEnemy.Get()) enemy->Init(other->gameObject()->transform());
}

void SpecialEffectTrigger::OnTriggerExit(platform::Collider* other) {
  if (!other || !other->gameObject()->CompareTag("Player")) return;
  // Out of range ends the throwing at once, even with an attack under way.
  if (SpecialEffectEnemy* enemy = specialEnemy.Get()) enemy->Stop();
}
