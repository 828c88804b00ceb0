#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/kits/LightPulse.h"
#include "platform/render/LineRenderer.h"

namespace platform {

// A bolt of lightning: a jagged line from a point in the sky down to its target with a few
// forks, and a bright flash, both fading out over `fadeTime`. The bolt's shape comes from its
// own seeded random, so one seed always draws the same bolt. An audio source on its object is
// the thunder, played from the start at every strike. When it has faded, a pool's copy
// goes back to its pool; any other strike just goes dark and can strike again.
class LightningStrike : public Component {
 public:
  static constexpr int kMaxBranches = 6;

  uint32_t seed = 0;          // 0: every strike takes a new seed from the game's random
  int segments = 14;          // pieces of the main bolt
  float jaggedness = 0.08f;   // sideways kick of each bend, as a share of the bolt's length
  int branches = 3;           // forks, at most kMaxBranches
  float branchLength = 0.3f;  // a fork's length, as a share of the bolt's
  float width = 0.35f;
  Vector4 color{0.85f, 0.9f, 1.0f, 1.0f};
  float fadeTime = 0.35f;
  float skyHeight = 40.0f;  // how high above its target a strike from the sky starts
  float flashPeak = 1.5f;
  // Seconds from the flash to the thunder: a storm some way off is heard after it is seen.
  float thunderDelay = 0.0f;
  LightPulse flash;              // give it the sun (or any light) to light up the world
  bool retireWhenFaded = false;  // also deactivate (or go back to the pool) when faded

  Event<> onFaded;

  // A bolt between two world points.
  void Strike(const Vector3& from, const Vector3& to);
  // A bolt down onto target from skyHeight above it, a little off to one side.
  void StrikeFromSky(const Vector3& target);
  // The heavy strike: twice as wide, every fork, a brighter and longer flash.
  void IntenseStrike(const Vector3& target);
  // The same from a start the caller picked, so the strike draws nothing from the game's random
  // when `seed` is set too (the weather's strikes leave the play as it was).
  void IntenseStrike(const Vector3& from, const Vector3& target);
  // Whether the thunder of the last strike is still to come.
  bool thunderPending() const { return IsInvoking("PlayThunder"); }

  bool isActive() const { return active_; }
  float elapsed() const { return elapsed_; }
  float flashIntensity() const { return flash.intensity(); }
  // How much of the bolt is left: 1 at the strike, 0 when faded.
  float brightness() const;
  uint32_t lastSeed() const { return lastSeed_; }

  const std::vector<Vector3>& boltPoints() const;
  int branchCount() const { return activeBranches_; }
  const std::vector<Vector3>& branchPoints(int i) const;

  LightningStrike();
  void Awake() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Shape(const Vector3& from, const Vector3& to, float widthScale, int forks);
  void Jagged(std::vector<Vector3>& out, const Vector3& from, const Vector3& to, int pieces,
              float kick);
  float Next();  // [0, 1)
  float Signed() { return Next() * 2.0f - 1.0f; }
  void ApplyLook();
  void PlayThunder();

  LineRenderer* bolt_ = nullptr;
  LineRenderer* forks_[kMaxBranches] = {};
  int activeBranches_ = 0;
  bool active_ = false;
  float elapsed_ = 0.0f;
  float widthNow_ = 0.0f;
  float flashPeakNow_ = 0.0f;
  float fadeNow_ = 0.0f;
  uint32_t lastSeed_ = 0;
  uint32_t state_ = 1;
};

}  // namespace platform
