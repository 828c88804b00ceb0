#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Renderer;
}

// Slides the surface pattern of its object's renderer (running water, a waterfall, clouds):
// the offset grows with the time since it started and the pattern wraps.
class ScrollUV : public platform::Component {
 public:
  float scrollSpeed_X = 0.5f;  // texture units per second
  float scrollSpeed_Y = 0.5f;

  void Start() override;
  void Update() override;

 private:
  platform::Handle<platform::Renderer> renderer_;
  double elapsed_ = 0.0;
};
