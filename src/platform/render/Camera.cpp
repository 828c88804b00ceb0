/*
 * Builds the view and projection from the transform and the public fields on each call, so a
 * changed field counts at once. World points pass through both matrices to viewport fractions,
 * then through rect to window pixels. The way back uses no matrix inverse but the tangent of half
 * the field of view. The constructor enters the camera in the current world's roster, which
 * allCameras filters and main searches.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/VisibilityModule.h"

namespace platform {

Camera::Camera() {
  if (World* w = World::CurrentOrNull()) w->Module<VisibilityModule>().Add(this);
}

Camera::~Camera() {
  if (roster_) roster_->Remove(this);
}

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : allCameras()) {
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  World* w = World::CurrentOrNull();
  VisibilityModule* m = w ? w->FindModule<VisibilityModule>() : nullptr;
  if (!m) return out;
  m->ForEachCamera([&](Camera* c) {
    // main() uses gameObject() unchecked and relies on this null test.
    if (c->gameObject() && c->isActiveAndEnabled()) out.push_back(c);
  });
  return out;
}

// At least one pixel, so a rect of zero height cannot make aspect() divide by zero.
float Camera::pixelWidth() const { return std::max(1.0f, Screen::width() * rect.z); }
float Camera::pixelHeight() const { return std::max(1.0f, Screen::height() * rect.w); }
float Camera::aspect() const { return pixelWidth() / pixelHeight(); }

Matrix4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  // Scale of the camera's object does not stretch the view.
  return glm::inverse(math::TRS(t->position(), t->rotation(), Vector3(1.0f)));
}

Matrix4 Camera::projectionMatrix() const {
  float n = std::max(1e-4f, nearClipPlane);
  // Keeps far beyond near, or the projection would divide by zero: near 10 with far 5 gives far
  // 10.01.
  float f = std::max(n * 1.001f, farClipPlane);
  float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
  // Left-handed: +Z in camera space goes into the screen.
  return glm::perspectiveLH_NO(fov * math::kDeg2Rad, aspect(), n, f);
}

Frustum Camera::frustum() const {
  return Frustum::FromMatrix(projectionMatrix() * worldToCameraMatrix());
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
  Vector4 clip = projectionMatrix() * view;
  // A point level with the camera has a w of zero; the tiny substitute avoids dividing by it.
  float w = std::fabs(clip.w) < 1e-12f ? 1e-12f : clip.w;
  return Vector3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  Vector3 v = WorldToViewportPoint(world);
  // With rect.x and rect.z at 0.5 on a window 1000 wide, a viewport x of 0.5 lands on pixel 750.
  return Vector3((rect.x + v.x * rect.z) * Screen::width(),
                 (rect.y + v.y * rect.w) * Screen::height(), v.z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
  // Must clamp as projectionMatrix() does, or points would not survive the round trip. At 90
  // degrees and aspect 2, viewport (1, 0.5) at depth 10 gives local (20, 0, 10).
  float tanHalf = std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * 0.5f * math::kDeg2Rad);
  Vector3 local((v.x * 2.0f - 1.0f) * tanHalf * aspect() * v.z, (v.y * 2.0f - 1.0f) * tanHalf * v.z,
                v.z);
  const Transform* t = transform();
  return t->position() + t->rotation() * local;
}

Vector3 Camera::ScreenToViewport(const Vector3& s) const {
  return Vector3((s.x / Screen::width() - rect.x) / rect.z,
                 (s.y / Screen::height() - rect.y) / rect.w, s.z);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
  return ViewportToWorldPoint(ScreenToViewport(s));
}

Ray Camera::ViewportPointToRay(const Vector3& v) const {
  // Two points at the same viewport position, one unit of depth apart, give the direction; the ray
  // starts on the near plane.
  Vector3 a = ViewportToWorldPoint(Vector3(v.x, v.y, nearClipPlane));
  Vector3 b = ViewportToWorldPoint(Vector3(v.x, v.y, nearClipPlane + 1.0f));
  return Ray(a, b - a);
}

Ray Camera::ScreenPointToRay(const Vector3& s) const {
  return ViewportPointToRay(ScreenToViewport(s));
}

}  // namespace platform
