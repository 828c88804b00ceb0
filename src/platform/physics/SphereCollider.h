#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A sphere of `radius` around `center` (local space); the largest scale axis scales the radius.
class SphereCollider : public Collider {
 public:
  explicit SphereCollider(float radius = 0.5f, const Vector3& center = Vector3(0.0f));

  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);
  float radius() const { return radius_; }
  void SetRadius(float radius);

  // The radius in world units.
  float worldRadius() const;

  Bounds bounds() const override;
  bool ContainsPoint(const Vector3& worldPoint) const override;

 private:
  Vector3 center_;
  float radius_;
};

}  // namespace platform
