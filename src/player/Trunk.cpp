/*
 * Plays a creak when an object tagged "Player" hits the trunk and makes its rigid body kinematic
 * while it is out of sight; without an audio source or a body the step in question does nothing.
 */
#include "player/Trunk.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "progress/Controller.h"

void Trunk::OnCollisionEnter(const platform::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
  auto* creak = GetComponent<platform::AudioSource>();
  if (!creak) return;
  // Read anew at each hit, so a changed SFX setting is heard from the next creak on.
  creak->SetVolume(Controller::GetSFXValue());
  creak->Play();
}

// Out of sight the trunk rests where it lies and costs the physics nothing.
void Trunk::OnBecameInvisible() {
  if (auto* body = GetComponent<platform::Rigidbody>()) body->SetIsKinematic(true);
}

void Trunk::OnBecameVisible() {
  if (auto* body = GetComponent<platform::Rigidbody>()) body->SetIsKinematic(false);
}
