#include "platform/kits/PathFollower.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace platform {

void PathFollower::SetPath(std::vector<Vector3> points) {
  waypoints = std::move(points);
  pathObject.Reset();
}

void PathFollower::SetPathObject(GameObject* path) { pathObject = Handle<GameObject>(path); }

void PathFollower::Start() {
  if (playOnStart) Play();
}

void PathFollower::Play() {
  std::vector<Vector3> points;
  usesPathObject_ = pathObject.Get() != nullptr;
  if (usesPathObject_) {
    for (Transform* child : pathObject->transform()->children())
      points.push_back(child->position());
  } else {
    points = waypoints;
  }
  if (points.empty()) {
    Log::Line("Path follower on \"" + gameObject()->name() + "\" has no waypoints; it stays put.");
    playing_ = false;
    return;
  }
  if (moveToPath) points.insert(points.begin(), transform()->position());
  curve_ = PathCurve(points, smooth);
  distance_ = 0.0;
  paused_ = false;
  playing_ = true;
  // Played during a frame, the first step comes with the next frame, so the trip takes exactly
  // its length over speed.
  playFrame_ = World::Current().frameCount();
  Place();
}

void PathFollower::Stop() {
  playing_ = false;
  paused_ = false;
}

void PathFollower::Place() {
  Transform* t = transform();
  const float d = static_cast<float>(distance_);
  Vector3 p = curve_.PointAt(d);
  t->SetPosition(p);
  if (!orientToPath) return;
  Vector3 ahead = curve_.PointAt(d + std::max(lookAheadDistance, 0.01f)) - p;
  Vector3 dir = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : curve_.DirectionAt(d);
  if (glm::length(dir) > 0.0f) t->SetRotation(math::LookRotation(dir));
}

void PathFollower::Update() {
  if (!playing_ || paused_) return;
  if (World::Current().frameCount() <= playFrame_) return;
  if (usesPathObject_) {
    GameObject* path = pathObject.Get();
    if (!path) {
      playing_ = false;  // the path is gone: stop where we are, the trip did not end
      return;
    }
    if (!path->activeInHierarchy()) return;
  }
  const double v = std::max(speed, 0.0f);
  distance_ += v * Time::deltaTime();
  // Frame times are floats: within a hundred-thousandth of a second of the end is the end.
  bool done = distance_ + v * 1e-5 >= curve_.length();
  if (done) distance_ = curve_.length();
  Place();
  if (done) {
    playing_ = false;
    onPathComplete.Raise();
  }
}

}  // namespace platform
