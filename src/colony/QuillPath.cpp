/*
 * Turns an arrival at a waypoint into the next position to head for, keeping no progress per
 * member: only the point reached decides.
 */
#include "colony/QuillPath.h"

#include "colony/QuillPoint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

const platform::Vector3 QuillPath::kPathFinished{-1.0f, -1.0f, -1.0f};

platform::Vector3 QuillPath::GetFirstPoint() const {
  if (pathPoints.empty() || !pathPoints.front()) return kPathFinished;
  return pathPoints.front()->transform()->position();
}

void QuillPath::Start() {
  for (auto& point : pathPoints)
    if (point) point->OnReachedPoint.Add(this, &QuillPath::ReachedPoint);
}

void QuillPath::OnDestroy() {
  for (auto& point : pathPoints)
    if (point) point->OnReachedPoint.Remove(this, &QuillPath::ReachedPoint);
}

void QuillPath::ReachedPoint(QuillPoint* point, Helper* member) {
  // Two points in one place count as the first of them.
  const platform::Vector3 at = point->transform()->position();
  for (size_t j = 0; j < pathPoints.size(); ++j) {
    // With points A, B, C where C stands exactly on A, reaching C matches index 0 and sends the
    // member to B again, so the path loops.
    if (!pathPoints[j] || !platform::math::SamePoint(pathPoints[j]->transform()->position(), at))
      continue;
    // An empty next slot ends the path just as the last point does.
    if (j + 1 < pathPoints.size() && pathPoints[j + 1]) {
      OnChangeTargetPoint.Raise(pathPoints[j + 1]->transform()->position(), member);
    } else {
      OnChangeTargetPoint.Raise(kPathFinished, member);
    }
    return;
  }
}
