/*
 * Sets the texture offset from the total time rather than adding to it each frame.
 */
#include "audio/ScrollUV.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"

void ScrollUV::Start() {
  renderer_ = GetComponent<platform::Renderer>();
  elapsed_ = 0.0;
}

void ScrollUV::Update() {
  // Summed as a double, so small frame steps are not lost in a long run.
  elapsed_ += platform::Time::deltaTime();
  if (platform::Renderer* r = renderer_.Get()) {
    const float t = static_cast<float>(elapsed_);
    r->mainTextureOffset = platform::Vector2(t * scrollSpeed_X, t * scrollSpeed_Y);
  }
}
