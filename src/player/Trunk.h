#pragma once

#include "platform/core/Component.h"

// A fallen trunk the creature can knock about: it creaks when hit and rests as a fixed body while
// no camera sees it.
class Trunk : public platform::Component {
 public:
  void OnCollisionEnter(const platform::Collision& collision) override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;
  bool WantsUpdate() const override { return false; }
};
