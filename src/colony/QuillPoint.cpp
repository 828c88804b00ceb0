/*
 * Filters trigger contacts by the parent path's tag, then raises the arrival event.
 */
#include "colony/QuillPoint.h"

#include "colony/Helper.h"
#include "colony/QuillPath.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

void QuillPoint::OnTriggerEnter(platform::Collider* other) {
  platform::Transform* parent = transform()->parent();
  // Looks one level up only: a point nested deeper finds no path and stays silent.
  QuillPath* path = parent ? parent->gameObject()->GetComponent<QuillPath>() : nullptr;
  if (!path || !other || other->gameObject()->tag() != path->checkTag) return;
  OnReachedPoint.Raise(this, other->gameObject()->GetComponent<Helper>());
}
