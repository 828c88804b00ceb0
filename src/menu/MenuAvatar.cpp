#include "menu/MenuAvatar.h"

MenuAvatar::MenuAvatar() { RegisterMethod("PlayAnimation", &MenuAvatar::PlayAnimation); }

void MenuAvatar::Start() { PlayAnimation(); }

void MenuAvatar::PlayAnimation() {
  if (anims.empty()) return;
  if (index < 0 || index >= static_cast<int>(anims.size())) index = 0;
  if (myAnimation) myAnimation->CrossFade(anims[index]);
  AddDelay();
}

void MenuAvatar::AddDelay() {
  if (anims.empty()) return;
  const int times = index < static_cast<int>(animTimes.size()) ? animTimes[index] : 1;
  const float length = myAnimation ? myAnimation->GetLength(anims[index]) : 0.0f;
  const float delay = length * static_cast<float>(times);
  index = (index + 1) % static_cast<int>(anims.size());
  // A clip of no length (or a count of 0) would ask again in the same frame forever: the next
  // clip then waits a frame's worth at least.
  Invoke("PlayAnimation", delay > 0.0f ? delay : 0.02f);
}
