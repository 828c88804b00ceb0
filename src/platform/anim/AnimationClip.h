#pragma once

#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

// One clip of motion for a model built from parts: curves that pose child transforms over time
// and named events that fire at times within the clip. Clips are built once by content and
// shared between every object that plays them (std::shared_ptr<const AnimationClip>).
class AnimationClip {
 public:
  enum class Property { kLocalPosition, kLocalEulerAngles, kLocalScale };

  struct Keyframe {
    float time = 0.0f;  // seconds from the clip's start
    Vector3 value{0.0f};
  };

  // Poses one property of one part. The path names the part relative to the animated object,
  // one child name per step ("body/wingL"); an empty path is the animated object itself.
  struct Curve {
    std::string path;
    Property property = Property::kLocalPosition;
    std::vector<Keyframe> keys;  // ordered by time
    bool smooth = false;         // eased through the keys instead of straight lines

    // Holds the first and last values outside the keyed range; zero when there are no keys.
    Vector3 Evaluate(float time) const;
  };

  // Raised on the components of the animated object, by method name, when play passes `time`.
  struct Event {
    std::string functionName;
    float time = 0.0f;
  };

  AnimationClip() = default;
  AnimationClip(std::string name, float length, bool loop = false);

  // Keys and events are kept ordered by time, whatever order they come in.
  AnimationClip& AddCurve(std::string path, Property property, std::vector<Keyframe> keys,
                          bool smooth = false);
  AnimationClip& AddEvent(std::string functionName, float time);

  std::string name;
  float length = 1.0f;  // seconds
  bool loop = false;
  std::vector<Curve> curves;
  std::vector<Event> events;
};

}  // namespace platform
