/*
 * Hangs a pivot and the main camera under the creature and gives the camera its movers. The path
 * follower and the look-at serve the fly-over, while the orbit camera is configured here but left
 * disabled. The returned parts are plain pointers to objects the scene holds.
 */
#include "content/scenes/CameraRigBuilder.h"

#include "camera/CameraLookAt.h"
#include "camera/QuillCamera.h"
#include "platform/audio/AudioListener.h"
#include "platform/kits/PathFollower.h"
#include "platform/render/Camera.h"
#include "player/QuillPlayer.h"

using platform::GameObject;

CameraRigParts BuildCameraRig(GameObject* creature, const CameraRigOptions& o) {
  CameraRigParts rig;
  auto* pivot = GameObject::Create("CameraTarget", creature);
  pivot->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
  rig.pivot = pivot->transform();

  auto* cam = GameObject::Create("Main Camera", creature);
  rig.camera = cam;
  cam->SetTag("MainCamera");
  // Puts the camera on the first point at once. A path object with children wins over the plain
  // points; with neither, the position is left as created.
  if (o.flyOverPathObject && o.flyOverPathObject->transform()->childCount() > 0)
    cam->transform()->SetPosition(o.flyOverPathObject->transform()->GetChild(0)->position());
  else if (!o.flyOverPath.empty())
    cam->transform()->SetPosition(o.flyOverPath.front());
  rig.lens = cam->AddComponent<platform::Camera>();
  if (o.worldLens) {
    rig.lens->fieldOfView = 55.0f;
    rig.lens->nearClipPlane = 0.3f;
    rig.lens->farClipPlane = 1400.0f;
    cam->AddComponent<platform::AudioListener>();
  }

  rig.follower = cam->AddComponent<platform::PathFollower>();
  if (o.flyOverPathObject)
    rig.follower->SetPathObject(o.flyOverPathObject);
  else
    rig.follower->SetPath(o.flyOverPath);
  rig.follower->smooth = o.smoothPath;
  rig.lookAt = cam->AddComponent<CameraLookAt>();
  rig.lookAt->target = creature->transform();

  rig.orbit = cam->AddComponent<QuillCamera>();
  rig.orbit->target = rig.pivot;
  // Looked up once, here, so the creature needs its QuillPlayer before this call.
  rig.orbit->player = creature->GetComponent<QuillPlayer>();
  rig.orbit->targetPos = o.backViewPosition;
  rig.orbit->targetRotation = o.backViewAngles;
  rig.orbit->topTargetPos = o.topViewPosition;
  rig.orbit->topTargetRotation = o.topViewAngles;
  rig.orbit->SetEnabled(false);  // the fly-over switches it on at the end of its way
  return rig;
}
