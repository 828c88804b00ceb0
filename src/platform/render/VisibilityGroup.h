#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace platform {

class Renderer;
class VisibilityModule;

// Lets the visibility pass judge a model of many parts as one while no camera is near it: a
// sphere around the object (centre in the object's space, radius in its units, so it grows with
// the object's scale) that holds every part in every pose. While the sphere lies outside every
// camera's view, each renderer below the object is unseen without being looked at; once it is
// inside one, each is judged on its own as usual. The renderers are those on the object and below
// it when the group starts; parts added later are judged on their own.
class VisibilityGroup : public Component {
 public:
  VisibilityGroup() = default;
  VisibilityGroup(const Vector3& center, float radius) : center(center), radius(radius) {}
  ~VisibilityGroup() override;

  Vector3 center{0.0f};
  float radius = 1.0f;
  // Farther than this from a camera the group counts as outside its view, as a camera's far
  // plane would put it; 0 or less: no limit. For small things that would be a few pixels.
  float cullDistance = 0.0f;

  int memberCount() const { return static_cast<int>(members_.size()); }
  // Whether any of its parts was seen at the end of the last frame.
  bool anySeen() const { return !allUnseen_; }

  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  friend class VisibilityModule;
  friend class Renderer;
  void Release();
  void Forget(Renderer* member);

  std::vector<Renderer*> members_;
  bool allUnseen_ = true;  // every member was unseen at the end of the last pass
  bool outOfView_ = false;  // the sphere lay outside every view at the last pass
  VisibilityModule* roster_ = nullptr;
  size_t rosterSlot_ = 0;
};

}  // namespace platform
