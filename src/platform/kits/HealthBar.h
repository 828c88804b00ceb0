#pragma once

#include "platform/math/Math.h"
#include "platform/render/Renderer.h"

namespace platform {

struct BarItem;

// A floating health bar over an enemy: a maximum, a current value kept within 0..maximum and
// a fill colour, drawn in the window as a small bar facing the eye above its object. It draws
// only while it is shown, enabled, its object active, and a scene camera sees the point it
// floats at; the state is the same headless.
//
// Like every renderer it raises OnBecameVisible and OnBecameInvisible on the components of its
// object: put it on a child of the enemy (it goes with the enemy when the enemy is switched
// off) so that its own box does not speak for the enemy's model.
class HealthBar : public Renderer {
 public:
  HealthBar();

  void Show() { shown_ = true; }
  void Hide() { shown_ = false; }
  void SetShown(bool shown) { shown_ = shown; }
  bool isShown() const { return shown_; }

  // A maximum below zero counts as zero; the current value is clamped into the new range.
  void SetMaxValue(float maxValue);
  // Clamped into 0..maximum; a value that is not a number counts as zero.
  void SetValue(float value);
  void SetColor(const Vector4& color) { color_ = color; }

  float maxValue() const { return maxValue_; }
  float value() const { return value_; }
  // value / maximum, 0 when the maximum is 0.
  float fraction() const;
  const Vector4& color() const { return color_; }

  // Where the bar's middle floats: the object's world position plus `offset` (world axes, so
  // the bar stays level as the enemy turns).
  Vector3 anchor() const;

  Vector3 offset{0.0f, 2.0f, 0.0f};
  Vector2 size{1.2f, 0.16f};  // world units across and up at the anchor
  // Far away the bar keeps at least this width in pixels of the window, near by at most this
  // one.
  float minPixelWidth = 40.0f;
  float maxPixelWidth = 120.0f;
  float borderPixels = 1.0f;
  // Farther than this in front of the eye the bar is not drawn: a meadow full of distant bars
  // tells the player nothing.
  float maxDistance = 45.0f;
  Vector4 backgroundColor{0.08f, 0.08f, 0.08f, 0.85f};
  Vector4 borderColor{0.0f, 0.0f, 0.0f, 0.95f};

  Bounds bounds() const override;
  void CollectDrawItems(DrawList& out) override;

  // The bar's size in pixels at `depth` in front of a camera that shows a unit at distance one
  // `pixelsPerUnit` pixels across: the world size shrinking with distance, its width kept
  // within the item's limits, its shape kept, never so thin that the fill has no pixel row.
  static Vector2 PixelSize(const BarItem& item, float depth, float pixelsPerUnit);

 private:
  float maxValue_ = 1.0f;
  float value_ = 1.0f;
  Vector4 color_{0.2f, 0.85f, 0.25f, 1.0f};
  bool shown_ = true;
};

}  // namespace platform
