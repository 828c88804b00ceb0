#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A capsule around `center`: `height` is the whole length including both caps, along the local
// axis `direction` (0 = X, 1 = Y, 2 = Z).
class CapsuleCollider : public Collider {
 public:
  explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, int direction = 1,
                           const Vector3& center = Vector3(0.0f));

  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  int direction() const { return direction_; }
  void SetDirection(int direction);

  // World radius and half length of the inner segment (the capsule minus its caps).
  float worldRadius() const;
  float worldHalfSegment() const;

  Bounds bounds() const override;
  bool ContainsPoint(const Vector3& worldPoint) const override;

 private:
  Vector3 center_;
  float radius_;
  float height_;
  int direction_;
};

}  // namespace platform
