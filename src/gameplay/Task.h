#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"

namespace platform {
class MiniMapItem;
}

// A task of the world, or one mini-task of it: reaching it records it; when the task (all its
// mini-tasks) is done the player gets its text, sound and reward. Contacts reach it on its own
// object; mainObject names the object whose collider decides trigger or solid contact.
class Task : public platform::Component {
 public:
  platform::Handle<platform::GameObject> particleEffect;
  platform::Handle<platform::GameObject> mainObject;  // own object when unset
  int taskNumber = 0;
  int miniTaskNumber = -1;  // -1: the object is the task itself
  int maxMiniTasks = 0;
  int rewardValue = 0;
  std::string taskText;
  platform::AudioClipPtr taskClip;
  bool canPlaySound = true;
  bool disableColliderWhenDone = false;
  // Minimap marker, shown until this task (mini-task) is done.
  std::string graphicPrefab = "task";
  platform::Vector4 icon{1.0f};

  // Shows the task's object unless the task is done (a boss that carries it died).
  void Activate();

  void Start() override;
  void OnTriggerEnter(platform::Collider* other) override;
  void OnCollisionEnter(const platform::Collision& collision) override;
  bool WantsUpdate() const override { return false; }

  bool isTriggered = false;
  platform::Handle<platform::MiniMapItem> mapItem;

 private:
  // The creature reached the task.
  void Reached();
  void Complete();
  bool IsDone() const;
  void SwitchOffCollider();
  void RemoveMarker();
};
