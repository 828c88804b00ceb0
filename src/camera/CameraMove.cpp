#include "camera/CameraMove.h"

#include "camera/SmoothFollow.h"
#include "platform/kits/TweenService.h"

void CameraMove::Start() {
  isAnimDone = false;
  platform::Transform* t = transform();
  // Tied to this component, so a completion never reaches a component that is gone.
  auto done = [this] { MovementComplete(); };
  platform::TweenService::MoveLocal(t, targetPos, kMoveSeconds)
      .SetEase(platform::Ease::kLinear)
      .SetTarget(this)
      .OnComplete(done);
  platform::TweenService::RotateLocal(t, targetAngles, kMoveSeconds)
      .SetEase(platform::Ease::kLinear)
      .SetTarget(this)
      .OnComplete(done);
}

void CameraMove::MovementComplete() {
  isAnimDone = true;
  if (auto* follow = GetComponent<SmoothFollow>()) follow->SetEnabled(true);
}
