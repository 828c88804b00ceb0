#include "player/Food.h"

#include "platform/core/GameObject.h"
#include "platform/kits/MiniMap.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

void Food::Start() { CacheParts(); }

// Food placed this frame may be reached before it has started.
void Food::CacheParts() {
  if (!myBoxCollider) myBoxCollider = GetComponent<platform::BoxCollider>();
  if (!mySphereCollider) mySphereCollider = GetComponent<platform::SphereCollider>();
  if (!myRigidbody) myRigidbody = GetComponent<platform::Rigidbody>();
}

// In the creature's grip the food neither falls nor bumps into anything, and its reach is off so
// that nothing else finds it there.
void Food::Pick() {
  CacheParts();
  if (mySphereCollider) mySphereCollider->SetEnabled(false);
  if (myBoxCollider) myBoxCollider->SetEnabled(false);
  if (myRigidbody) myRigidbody->SetIsKinematic(true);
}

void Food::Drop() {
  CacheParts();
  if (mySphereCollider) mySphereCollider->SetEnabled(true);
  if (myBoxCollider) myBoxCollider->SetEnabled(true);
  if (myRigidbody) myRigidbody->SetIsKinematic(false);
}

void Food::RemoveMapItem() { platform::MiniMap::RemoveItem(gameObject()); }
