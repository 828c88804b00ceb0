#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A box of `size`, centred at `center` in the object's local space.
class BoxCollider : public Collider {
 public:
  explicit BoxCollider(const Vector3& size = Vector3(1.0f), const Vector3& center = Vector3(0.0f));

  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);
  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& size);

  Bounds bounds() const override;
  bool ContainsPoint(const Vector3& worldPoint) const override;

 private:
  Vector3 center_;
  Vector3 size_;
};

}  // namespace platform
