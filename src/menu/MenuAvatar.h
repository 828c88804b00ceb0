#pragma once

#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

// A figure of the menu scene that plays its clips in turn, each as many times over as its
// entry in animTimes says, and loops through the list for as long as the scene lasts.
class MenuAvatar : public platform::Component {
 public:
  platform::Handle<platform::Animation> myAnimation;
  std::vector<std::string> anims;
  std::vector<int> animTimes;
  int index = 0;

  MenuAvatar();
  void Start() override;
  void PlayAnimation();
  void AddDelay();
  bool WantsUpdate() const override { return false; }
};
