#include "camera/CameraLookAt.h"

#include "camera/QuillCamera.h"
#include "platform/core/GameObject.h"
#include "platform/kits/PathFollower.h"

CameraLookAt::CameraLookAt() { RegisterMethod("StartMoving", &CameraLookAt::StartMoving); }

platform::PathFollower* CameraLookAt::pathFollower() const { return follower_.Get(); }

void CameraLookAt::Start() {
  myTransform = transform();
  follower_ = GetComponent<platform::PathFollower>();
  if (follower_ && revertAtPathEnd)
    follower_->onPathComplete.Add(this, &CameraLookAt::RevertToNormalCamera);
  Invoke("StartMoving", kStartDelay);
}

void CameraLookAt::StartMoving() {
  // Switched off before the delay ran out (the orbit camera took over early): starting the
  // path now would snatch the camera back to its first point.
  if (!follower_ || !isActiveAndEnabled()) return;
  follower_->SetSpeed(speed);
  follower_->Play();
}

void CameraLookAt::LateUpdate() {
  if (target) myTransform->LookAt(target->position());
}

void CameraLookAt::RevertToNormalCamera() {
  if (auto* orbit = GetComponent<QuillCamera>()) orbit->SetEnabled(true);
}
