#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/Renderer.h"

namespace platform {

// A shower around the eye: thin streaks that fall through a box kept around the main camera,
// wrapping round as the camera moves, so rain is everywhere the player looks and nowhere else.
// Its drops come from its own seeded random, never the game's, so rain changes nothing of the
// play. While it is on, the sky greys over (RenderSettings overcast) and the audio source on
// its object, if any, plays the rain's sound.
class Rain : public Renderer {
 public:
  Rain() { castShadows = false; }

  int dropCount = 700;
  float radius = 18.0f;  // across: the box reaches this far from the camera each way
  float height = 18.0f;  // from the bottom of the box to its top, centred on the camera
  float fallSpeed = 24.0f;
  Vector3 wind{1.6f, 0.0f, 0.8f};
  float dropLength = 0.9f;
  float dropWidth = 0.025f;
  Vector4 color{0.78f, 0.82f, 0.92f, 0.32f};
  bool darkensSky = true;
  uint32_t seed = 0x9e3779b9u;

  const std::vector<Vector3>& drops() const { return drops_; }
  // Where the box stands now (the camera it follows, or the rain's own object without one).
  Vector3 centre() const { return centre_; }

  Bounds bounds() const override;
  void CollectDrawItems(DrawList& out) override;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  bool WantsUpdate() const override { return true; }

 private:
  float Next();  // [0, 1)
  Vector3 FollowPoint() const;
  void Scatter();
  Vector3 Wrapped(const Vector3& p) const;

  std::vector<Vector3> drops_;
  Vector3 centre_{0.0f};
  uint32_t state_ = 1;
};

}  // namespace platform
