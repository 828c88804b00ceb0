/*
 * Keeps a tree of local placements and derives world matrix, position, rotation and scale from
 * them on demand. Changes write the local values and mark the whole subtree stale through
 * MarkChanged; world getters call EnsureWorld before they read the cached results. The setters for
 * world position and rotation convert into the parent's space and end in the local setters. A
 * transform's parent_ and its place in that parent's children_ describe the same link, so they
 * must change together.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

void Transform::MarkChanged() {
  // A stale transform's descendants are stale and their listeners were told already.
  if (worldStale_) return;
  worldStale_ = true;
  if (listener_) listener_->TransformChanged(*this);
  for (Transform* c : children_) c->MarkChanged();
}

void Transform::UpdateWorld() const {
  if (parent_) {
    // Refreshing the parent first means a fresh transform does not sit under a stale one, which
    // MarkChanged counts on when it stops at a stale transform.
    parent_->EnsureWorld();
    worldMatrix_ = parent_->worldMatrix_ * math::TRS(localPosition_, localRotation_, localScale_);
    worldPosition_ = Vector3(parent_->worldMatrix_ * Vector4(localPosition_, 1.0f));
    worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
    // Multiplied axis by axis without regard to rotation, so under a rotated parent with uneven
    // scale this only approximates what the matrix does.
    worldScale_ = parent_->worldScale_ * localScale_;
  } else {
    worldMatrix_ = math::TRS(localPosition_, localRotation_, localScale_);
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  worldStale_ = false;
  // The inverse is left until worldToLocalMatrix asks for it, as many changes never need it.
  inverseStale_ = true;
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  // Keeps the order of the remaining siblings; the indices of those after this one drop by one.
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  MarkChanged();
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Line("Transform of \"" + gameObject_->name() + "\" has " + std::to_string(childCount()) +
              " children; there is no child " + std::to_string(index) + ".");
    return nullptr;
  }
  return children_[static_cast<size_t>(index)];
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // The world placement is read while the old parent is still linked; after the detach these calls
  // would return the local values.
  Vector3 p = position();
  Quaternion r = rotation();
  Vector3 s = lossyScale();
  bool wasActive = gameObject_->activeInHierarchy();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    // The new parent is linked by now, so both setters convert into its space.
    SetPosition(p);
    SetRotation(r);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1.0f);
    // A world scale of 6 under a parent scale of 2 gives a local 3. An axis on which the parent's
    // scale is 0 cannot be divided, so it takes the world scale unchanged.
    localScale_ = Vector3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y,
                          ps.z != 0 ? s.z / ps.z : s.z);
  }
  // Needed even after the detach: that marks nothing when there was no old parent, and localScale_
  // was written directly.
  MarkChanged();
  gameObject_->OnHierarchyActiveMaybeChanged(wasActive);
}

Transform* Transform::Find(const std::string& name) const {
  auto slash = name.find('/');
  if (slash != std::string::npos) {
    // The first part of a path may match at any depth, and only that first match is followed: with
    // two objects "A", "A/B" fails if just the second one has a "B".
    Transform* first = Find(name.substr(0, slash));
    return first ? first->Find(name.substr(slash + 1)) : nullptr;
  }
  // Direct children win over deeper matches; after them each child's subtree is searched in turn.
  for (Transform* c : children_) {
    if (c->gameObject()->name() == name) return c;
  }
  for (Transform* c : children_) {
    if (Transform* t = c->Find(name)) return t;
  }
  return nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform* other) const {
  // Starts at this transform, so it counts as a child of itself; a null other gives false.
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == other) return true;
  }
  return false;
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkChanged();
}
void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = glm::normalize(q);
  MarkChanged();
}
void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkChanged();
}
Vector3 Transform::localEulerAngles() const { return math::ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& d) { SetLocalRotation(math::Euler(d)); }

Matrix4 Transform::localToWorldMatrix() const {
  EnsureWorld();
  return worldMatrix_;
}

Matrix4 Transform::worldToLocalMatrix() const {
  EnsureWorld();
  if (inverseStale_) {
    inverseWorldMatrix_ = glm::inverse(worldMatrix_);
    inverseStale_ = false;
  }
  return inverseWorldMatrix_;
}

Vector3 Transform::position() const {
  EnsureWorld();
  return worldPosition_;
}

Quaternion Transform::rotation() const {
  EnsureWorld();
  return worldRotation_;
}

Vector3 Transform::lossyScale() const {
  EnsureWorld();
  return worldScale_;
}

void Transform::SetPosition(const Vector3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
  // World rotation is parent * local, so the parent's inverse goes on the left to get the local
  // part.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::eulerAngles() const { return math::ToEuler(rotation()); }
void Transform::SetEulerAngles(const Vector3& d) { SetRotation(math::Euler(d)); }

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::forward() const { return rotation() * math::kForward; }
Vector3 Transform::right() const { return rotation() * math::kRight; }
Vector3 Transform::up() const { return rotation() * math::kUp; }

void Transform::Rotate(const Vector3& axis, float degrees, bool worldSpace) {
  if (worldSpace) {
    // A turn about a world axis multiplies on the left, one about the object's own axis on the
    // right.
    SetRotation(math::AngleAxis(degrees, axis) * rotation());
  } else {
    SetLocalRotation(localRotation_ * math::AngleAxis(degrees, axis));
  }
}

void Transform::Rotate(const Vector3& e) { SetLocalRotation(localRotation_ * math::Euler(e)); }

void Transform::Translate(const Vector3& delta, bool worldSpace) {
  // TransformDirection only rotates, so a local delta keeps its length in world units whatever the
  // scale.
  SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::LookAt(const Vector3& point, const Vector3& worldUp) {
  Vector3 d = point - position();
  // A point this close gives no usable direction, so the rotation stays as it is.
  if (glm::length(d) < 1e-6f) return;
  SetRotation(math::LookRotation(d, worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  EnsureWorld();
  return Vector3(worldMatrix_ * Vector4(p, 1.0f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  // Called to refresh the cached inverse that the next line reads; the returned copy is not
  // needed.
  worldToLocalMatrix();
  return Vector3(inverseWorldMatrix_ * Vector4(p, 1.0f));
}
Vector3 Transform::TransformDirection(const Vector3& d) const {
  EnsureWorld();
  return worldRotation_ * d;
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
  EnsureWorld();
  return glm::inverse(worldRotation_) * d;
}

}  // namespace platform
