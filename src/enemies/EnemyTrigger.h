#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "progress/Constants.h"

class EnemyCreatorPlace;

// A one-shot alarm of a placed group, on an object with a sphere trigger: the creature entering
// it provokes the group's small enemies or its big one, then the sphere switches off.
class EnemyTrigger : public platform::Component {
 public:
  platform::Handle<EnemyCreatorPlace> creatorPlace;
  Constants::EnemyTriggerType type = Constants::EnemyTriggerType::kEnemyTriggerSmall;

  void OnTriggerEnter(platform::Collider* other) override;
  bool WantsUpdate() const override { return false; }
};
