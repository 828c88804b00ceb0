#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/kits/PathCurve.h"
#include "platform/math/Math.h"

namespace platform {

// Moves its object along a path of world points at a steady speed in game time. The path is
// either `waypoints` or the children of `pathObject` (read when the follower starts). Raises
// onPathComplete once when it reaches the end, then stands there. While the path object is
// inactive the follower stands still; if it is destroyed the follower stops.
class PathFollower : public Component {
 public:
  // Scene values.
  std::vector<Vector3> waypoints;
  Handle<GameObject> pathObject;
  bool smooth = false;        // a Catmull-Rom curve through the points instead of straight lines
  float speed = 5.0f;         // units per second
  bool orientToPath = false;  // face along the path, looking lookAheadDistance ahead
  float lookAheadDistance = 1.0f;
  bool moveToPath = false;  // travel from where the object stands to the first point
  bool playOnStart = false;

  Event<> onPathComplete;

  void SetSpeed(float unitsPerSecond) { speed = unitsPerSecond; }
  void SetPath(std::vector<Vector3> points);
  void SetPathObject(GameObject* path);

  // Starts from the beginning of the path.
  void Play();
  void Pause() { paused_ = true; }
  void Resume() { paused_ = false; }
  void Stop();

  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  float distanceTravelled() const { return static_cast<float>(distance_); }
  float pathLength() const { return curve_.length(); }
  const PathCurve& curve() const { return curve_; }

  void Start() override;
  void Update() override;

 private:
  void Place();

  PathCurve curve_;
  bool usesPathObject_ = false;
  bool playing_ = false;
  bool paused_ = false;
  double distance_ = 0.0;
  long long playFrame_ = -1;
};

}  // namespace platform
