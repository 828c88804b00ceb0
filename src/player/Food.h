#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class BoxCollider;
class Rigidbody;
class SphereCollider;
}  // namespace platform

// A food item ("Mushroom"): its sphere is the reach in which the creature can eat or pick it up,
// its box the solid body it lies with. Carried, it neither touches nor falls.
class Food : public platform::Component {
 public:
  platform::Handle<platform::BoxCollider> myBoxCollider;
  platform::Handle<platform::SphereCollider> mySphereCollider;
  platform::Handle<platform::Rigidbody> myRigidbody;

  void Pick();
  void Drop();
  // Takes its marker off the map, if it has one.
  void RemoveMapItem();

  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  void CacheParts();
};
