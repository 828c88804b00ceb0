#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/math/Math.h"
#include "platform/render/Frustum.h"
#include "platform/render/Ray.h"

namespace platform {

class VisibilityModule;

enum class CameraClearFlags { kSkybox, kSolidColor, kDepth, kNothing };

// A scene camera. It looks along its object's +Z with +Y up. Screen points are pixels of the
// window with the origin at the bottom left; their z is the distance in front of the camera
// (negative behind it).
class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  CameraClearFlags clearFlags = CameraClearFlags::kSkybox;
  Vector4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  // Cameras draw in rising order of depth; a later one draws over an earlier one.
  float depth = 0.0f;
  int cullingMask = Layers::kAllLayers;
  // The part of the screen it draws into: x, y, width, height as fractions of the screen.
  Vector4 rect{0.0f, 0.0f, 1.0f, 1.0f};

  // The first enabled camera whose object is tagged "MainCamera", else the first enabled one.
  static Camera* main();
  // Every enabled camera on an active object, in creation order.
  static std::vector<Camera*> allCameras();

  float pixelWidth() const;
  float pixelHeight() const;
  float aspect() const;

  Matrix4 worldToCameraMatrix() const;
  Matrix4 projectionMatrix() const;
  Frustum frustum() const;

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector3& screen) const;

  bool WantsUpdate() const override { return false; }

 private:
  friend class VisibilityModule;
  Vector3 ScreenToViewport(const Vector3& screen) const;
  VisibilityModule* roster_ = nullptr;
  size_t rosterSlot_ = 0;
};

}  // namespace platform
