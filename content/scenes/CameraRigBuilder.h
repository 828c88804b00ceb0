#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/math/Math.h"

class CameraLookAt;
class QuillCamera;
namespace platform {
class Camera;
class PathFollower;
class Transform;
}  // namespace platform

struct CameraRigOptions {
  // The fly-over's way: plain points, or an object whose children are the points (the orbit
  // camera switches that object off when the fly-over hands over). The camera starts at the
  // first point.
  std::vector<platform::Vector3> flyOverPath{};
  platform::GameObject* flyOverPathObject = nullptr;
  bool smoothPath = true;  // a curve through the points, not straight lines between them
  // The orbit camera's two views, relative to the creature.
  platform::Vector3 backViewPosition{0.0f, 3.4f, -8.0f};
  platform::Vector3 backViewAngles{14.0f, 0.0f, 0.0f};
  platform::Vector3 topViewPosition{0.0f, 15.0f, -5.0f};
  platform::Vector3 topViewAngles{68.0f, 0.0f, 0.0f};
  // The open world's lens (a long view for the hills) and the ears of the scene; off keeps the
  // camera's defaults and no listener.
  bool worldLens = true;
};

// What BuildCameraRig made.
struct CameraRigParts {
  platform::Transform* pivot = nullptr;    // "CameraTarget", what the orbit camera circles
  platform::GameObject* camera = nullptr;  // "Main Camera", tag "MainCamera"
  platform::Camera* lens = nullptr;
  CameraLookAt* lookAt = nullptr;
  platform::PathFollower* follower = nullptr;
  QuillCamera* orbit = nullptr;  // off until the fly-over reaches the end of its way
};

// The main camera rides under the creature: first the fly-over along its way, looking at the
// creature, then the orbit camera behind it. Hangs the pivot and the camera under `creature`,
// whose creature component (if any) the orbit camera follows.
CameraRigParts BuildCameraRig(platform::GameObject* creature, const CameraRigOptions& o = {});
