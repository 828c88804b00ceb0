/*
 * Reacts to colliders tagged Player: entering plays the sound, shielded or not, and staying deals
 * damage unless a QuillPlayer on the object or above it is invincible.
 */
#include "player/Fire.h"

#include "audio/SoundManager.h"
#include "gameplay/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "player/QuillPlayer.h"

namespace {

constexpr int kBurnPerStep = 5;

bool IsCreature(platform::Collider* other) {
  return other && other->gameObject() && other->gameObject()->CompareTag("Player");
}

}  // namespace

void Fire::OnTriggerEnter(platform::Collider* other) {
  if (!IsCreature(other)) return;
  GameController* gc = GameController::SharedController();
  if (gc && gc->soundManager) gc->soundManager->PlayFireSound();
}

void Fire::OnTriggerStay(platform::Collider* other) {
  if (!IsCreature(other)) return;
  // A shielded creature walks through the flames unhurt.
  if (auto* creature = other->gameObject()->GetComponentInParent<QuillPlayer>();
      creature && creature->IsInvincible()) {
    return;
  }
  // Charged per callback and per collider, so the burn rate follows the physics step: 50 calls a
  // second would cost 250 points.
  if (GameController* gc = GameController::SharedController()) gc->ApplyPlayerDamage(kBurnPerStep);
}
