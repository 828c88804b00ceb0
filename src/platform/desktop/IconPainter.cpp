#include "platform/desktop/IconPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "platform/desktop/DiscPainter.h"

namespace platform {
namespace {

ImU32 Col(const Vector4& c, float alphaScale = 1.0f) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a * alphaScale));
}

Vector4 Shade(const Vector4& c, float k) {
  return {std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), c.a};
}

float Luminance(const Vector4& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// A foe's edge, the disc behind it, and a super boss's gold.
const Vector4 kEdge{0.07f, 0.06f, 0.09f, 1.0f};
const Vector4 kBackdrop{0.84f, 0.88f, 0.94f, 0.95f};
const Vector4 kRim{1.0f, 1.0f, 1.0f, 0.6f};
const Vector4 kGold{1.0f, 0.80f, 0.22f, 1.0f};
const Vector4 kRuby{0.85f, 0.10f, 0.16f, 1.0f};
// The foes' own colours besides their main one, as their models wear them.
const Vector4 kRedMark{0.85f, 0.08f, 0.06f, 1.0f};
const Vector4 kRedEye{1.0f, 0.16f, 0.10f, 1.0f};
const Vector4 kPlantStem{0.20f, 0.50f, 0.14f, 1.0f};
const Vector4 kPlantMouth{0.78f, 0.10f, 0.22f, 1.0f};
const Vector4 kTooth{0.98f, 0.96f, 0.88f, 1.0f};
const Vector4 kInsectBlack{0.10f, 0.08f, 0.05f, 1.0f};
const Vector4 kClearWing{0.93f, 0.97f, 1.0f, 0.8f};
const Vector4 kGreenEye{0.25f, 0.95f, 0.35f, 1.0f};
const Vector4 kSting{0.30f, 0.12f, 0.08f, 1.0f};
const Vector4 kLimb{0.14f, 0.14f, 0.16f, 1.0f};
const Vector4 kYellowEye{1.0f, 0.85f, 0.20f, 1.0f};
const Vector4 kWood{0.45f, 0.32f, 0.18f, 1.0f};
const Vector4 kSpearHead{0.75f, 0.78f, 0.82f, 1.0f};
const Vector4 kRogueWing{0.30f, 0.18f, 0.20f, 0.9f};
const Vector4 kRogueGlow{1.0f, 0.40f, 0.10f, 1.0f};
const Vector4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// How far the dark edge of a foe stands out of its shapes, in halves of the picture.
constexpr float kGrow = 0.06f;

// Draws in a square: x and y run from -1 to 1 across it (y down). A foe is drawn twice, first
// every shape grown and dark (its edge), then in its colours, so its outline is one line round
// the whole animal however many shapes make it.
struct Pen {
  ImDrawList* dl;
  ImVec2 c;
  float r;
  Vector4 main;
  float fade = 1.0f;
  // The button icons' one colour and line width.
  ImU32 col = 0;
  float t = 1.0f;
  // Where the animal sits in its disc (a crowned one is drawn smaller, below its crown).
  float scale = 1.0f;
  Vector2 shift{0.0f};
  bool edge = false;

  ImVec2 P(float x, float y) const {
    return {c.x + (x * scale + shift.x) * r, c.y + (y * scale + shift.y) * r};
  }
  ImVec2 P(Vector2 v) const { return P(v.x, v.y); }
  float Grow() const { return edge ? kGrow : 0.0f; }
  ImU32 Ink(const Vector4& colour) const { return Col(edge ? kEdge : colour, fade); }

  void Ellipse(Vector2 at, Vector2 radii, float angle, const Vector4& colour) const {
    constexpr int kPoints = 28;
    ImVec2 points[kPoints];
    const float ca = std::cos(angle), sa = std::sin(angle);
    for (int i = 0; i < kPoints; ++i) {
      // Clockwise on the screen, as ImGui's smooth edges want.
      const float a = 2.0f * math::kPi * static_cast<float>(i) / kPoints;
      const float x = std::cos(a) * (radii.x + Grow()), y = std::sin(a) * (radii.y + Grow());
      points[i] = P(at.x + x * ca - y * sa, at.y + x * sa + y * ca);
    }
    dl->AddConvexPolyFilled(points, kPoints, Ink(colour));
  }
  void Disc(Vector2 at, float radius, const Vector4& colour) const {
    Ellipse(at, {radius, radius}, 0.0f, colour);
  }
  // A bent line through up to eight points; its edge reaches past both ends too.
  void Stroke(std::initializer_list<Vector2> points, float width, const Vector4& colour) const {
    ImVec2 out[8];
    int n = 0;
    Vector2 v[8];
    for (Vector2 p : points) {
      if (n == 8) break;
      v[n++] = p;
    }
    if (n < 2) return;
    if (edge) {
      v[0] += glm::normalize(v[0] - v[1]) * kGrow;
      v[n - 1] += glm::normalize(v[n - 1] - v[n - 2]) * kGrow;
    }
    for (int i = 0; i < n; ++i) out[i] = P(v[i]);
    dl->AddPolyline(out, n, Ink(colour), ImDrawFlags_None, (width + 2.0f * Grow()) * scale * r);
  }
  void Curve(Vector2 a, Vector2 b, Vector2 d, float width, const Vector4& colour) const {
    dl->AddBezierQuadratic(P(a), P(b), P(d), Ink(colour), (width + 2.0f * Grow()) * scale * r);
  }
  // A convex shape from its corners in any order.
  void Shape(std::initializer_list<Vector2> corners, const Vector4& colour) const {
    Vector2 v[8];
    int n = 0;
    Vector2 mid(0.0f);
    for (Vector2 p : corners) {
      if (n == 8) break;
      v[n++] = p;
      mid += p;
    }
    if (n < 3) return;
    mid /= static_cast<float>(n);
    std::sort(v, v + n, [mid](Vector2 a, Vector2 b) {
      return std::atan2(a.y - mid.y, a.x - mid.x) < std::atan2(b.y - mid.y, b.x - mid.x);
    });
    ImVec2 out[8];
    for (int i = 0; i < n; ++i) {
      Vector2 p = v[i];
      if (edge && glm::length(p - mid) > 1e-4f) p += glm::normalize(p - mid) * kGrow * 1.4f;
      out[i] = P(p);
    }
    dl->AddConvexPolyFilled(out, n, Ink(colour));
  }
};

// ---- The buttons' icons, in one colour.

void Attack(const Pen& p) {  // two mandibles closing
  p.dl->AddBezierCubic(p.P(-0.7f, -0.6f), p.P(-0.1f, -0.9f), p.P(0.4f, -0.3f), p.P(0.1f, 0.1f),
                       p.col, p.t);
  p.dl->AddBezierCubic(p.P(-0.7f, 0.6f), p.P(-0.1f, 0.9f), p.P(0.4f, 0.3f), p.P(0.1f, -0.1f), p.col,
                       p.t);
}

void Fly(const Pen& p) {  // a pair of wings
  p.dl->AddTriangleFilled(p.P(0, 0.1f), p.P(-0.85f, -0.55f), p.P(-0.35f, 0.35f), p.col);
  p.dl->AddTriangleFilled(p.P(0, 0.1f), p.P(0.85f, -0.55f), p.P(0.35f, 0.35f), p.col);
  DiscPainter::Fill(p.dl, p.P(0, 0.2f), p.r * 0.15f, p.col);
}

void Run(const Pen& p) {  // double chevron
  for (float dx : {-0.35f, 0.2f}) {
    p.dl->AddLine(p.P(dx - 0.2f, -0.5f), p.P(dx + 0.25f, 0), p.col, p.t);
    p.dl->AddLine(p.P(dx + 0.25f, 0), p.P(dx - 0.2f, 0.5f), p.col, p.t);
  }
}

void Eat(const Pen& p) {  // a leaf
  p.dl->AddBezierQuadratic(p.P(-0.6f, 0.5f), p.P(-0.6f, -0.7f), p.P(0.6f, -0.5f), p.col, p.t);
  p.dl->AddBezierQuadratic(p.P(-0.6f, 0.5f), p.P(0.6f, 0.6f), p.P(0.6f, -0.5f), p.col, p.t);
  p.dl->AddLine(p.P(-0.6f, 0.5f), p.P(0.3f, -0.3f), p.col, p.t * 0.7f);
}

void Drink(const Pen& p) {  // a drop
  p.dl->AddBezierQuadratic(p.P(0, -0.7f), p.P(-0.7f, 0.1f), p.P(0, 0.6f), p.col, p.t);
  p.dl->AddBezierQuadratic(p.P(0, -0.7f), p.P(0.7f, 0.1f), p.P(0, 0.6f), p.col, p.t);
}

void Arrow(const Pen& p, float d) {  // an arrow up (d -1) or down (d 1) onto a bar
  p.dl->AddLine(p.P(0, 0.4f * -d), p.P(0, -0.3f * -d), p.col, p.t);
  p.dl->AddTriangleFilled(p.P(-0.3f, 0.2f * d), p.P(0.3f, 0.2f * d), p.P(0, 0.55f * d), p.col);
  p.dl->AddLine(p.P(-0.5f, 0.7f), p.P(0.5f, 0.7f), p.col, p.t);
}

void Camera(const Pen& p) {  // an eye
  p.dl->AddBezierQuadratic(p.P(-0.8f, 0), p.P(0, -0.7f), p.P(0.8f, 0), p.col, p.t);
  p.dl->AddBezierQuadratic(p.P(-0.8f, 0), p.P(0, 0.7f), p.P(0.8f, 0), p.col, p.t);
  DiscPainter::Fill(p.dl, p.c, p.r * 0.22f, p.col);
}

void Pause(const Pen& p) {
  p.dl->AddRectFilled(p.P(-0.4f, -0.5f), p.P(-0.1f, 0.5f), p.col);
  p.dl->AddRectFilled(p.P(0.1f, -0.5f), p.P(0.4f, 0.5f), p.col);
}

void Play(const Pen& p) {
  p.dl->AddTriangleFilled(p.P(-0.3f, -0.5f), p.P(0.5f, 0), p.P(-0.3f, 0.5f), p.col);
}

void Restart(const Pen& p) {
  p.dl->PathArcTo(p.c, p.r * 0.5f, 0.6f, 5.6f, 24);
  p.dl->PathStroke(p.col, 0, p.t);
  p.dl->AddTriangleFilled(p.P(0.45f, -0.55f), p.P(0.6f, 0.0f), p.P(0.1f, -0.15f), p.col);
}

void ShieldIcon(const Pen& p) {
  p.dl->AddTriangleFilled(p.P(-0.5f, -0.5f), p.P(0.5f, -0.5f), p.P(0, 0.65f), p.col);
}

void Heal(const Pen& p) {
  p.dl->AddRectFilled(p.P(-0.15f, -0.55f), p.P(0.15f, 0.55f), p.col);
  p.dl->AddRectFilled(p.P(-0.55f, -0.15f), p.P(0.55f, 0.15f), p.col);
}

void Fireball(const Pen& p) {
  DiscPainter::Fill(p.dl, p.P(0.1f, 0.15f), p.r * 0.4f, p.col);
  p.dl->AddTriangleFilled(p.P(-0.25f, -0.05f), p.P(0.45f, -0.05f), p.P(-0.1f, -0.7f), p.col);
}

void Lightning(const Pen& p) {
  p.dl->AddTriangleFilled(p.P(0.2f, -0.7f), p.P(-0.35f, 0.1f), p.P(0.05f, 0.05f), p.col);
  p.dl->AddTriangleFilled(p.P(-0.05f, -0.05f), p.P(0.35f, -0.1f), p.P(-0.2f, 0.7f), p.col);
}

void Call(const Pen& p) {  // a horn with its sound going out
  p.dl->AddTriangleFilled(p.P(-0.7f, 0), p.P(0.0f, -0.45f), p.P(0.0f, 0.45f), p.col);
  for (float k : {0.35f, 0.6f}) {
    p.dl->PathArcTo(p.P(0.0f, 0), p.r * k, -0.8f, 0.8f, 12);
    p.dl->PathStroke(p.col, 0, p.t);
  }
}

void Follow(const Pen& p, bool crossed) {  // two heads in a row, crossed out if off
  DiscPainter::Fill(p.dl, p.P(-0.35f, 0.1f), p.r * 0.22f, p.col);
  DiscPainter::Fill(p.dl, p.P(0.35f, 0.1f), p.r * 0.22f, p.col);
  p.dl->AddTriangleFilled(p.P(-0.05f, -0.45f), p.P(0.25f, -0.3f), p.P(-0.05f, -0.15f), p.col);
  p.dl->AddLine(p.P(-0.6f, -0.3f), p.P(0.0f, -0.3f), p.col, p.t);
  if (crossed) p.dl->AddLine(p.P(-0.6f, 0.6f), p.P(0.6f, -0.6f), p.col, p.t);
}

// One of the family standing on the ground at `ground`: a head over round shoulders, kept
// apart from the others by a gap, for the picture has one colour.
void Figure(const Pen& p, float x, float ground, float size) {
  DiscPainter::Fill(p.dl, p.P(x, ground - size * 3.1f), p.r * size, p.col);
  p.dl->PathArcTo(p.P(x, ground), p.r * size * 1.45f, math::kPi, 2.0f * math::kPi, 16);
  p.dl->PathFillConvex(p.col);
}

void Family(const Pen& p) {  // two grown-ups and a young one between them
  Figure(p, -0.70f, 0.48f, 0.24f);
  Figure(p, 0.70f, 0.48f, 0.24f);
  Figure(p, 0.0f, 0.48f, 0.15f);
}

void Close(const Pen& p) {
  p.dl->AddLine(p.P(-0.45f, -0.45f), p.P(0.45f, 0.45f), p.col, p.t * 1.2f);
  p.dl->AddLine(p.P(-0.45f, 0.45f), p.P(0.45f, -0.45f), p.col, p.t * 1.2f);
}

// ---- The foes, in their colours. Seen from above with the head up, or from the side facing
// right, whichever shows the kind best.

void Spider(const Pen& p) {
  const Vector4 leg = Shade(p.main, 1.5f);
  struct Leg {
    Vector2 hip, knee, foot;
  };
  const Leg legs[] = {{{0.10f, -0.30f}, {0.40f, -0.60f}, {0.44f, -0.84f}},
                      {{0.12f, -0.24f}, {0.56f, -0.36f}, {0.80f, -0.48f}},
                      {{0.12f, -0.17f}, {0.60f, -0.05f}, {0.84f, 0.22f}},
                      {{0.10f, -0.10f}, {0.46f, 0.24f}, {0.58f, 0.68f}}};
  for (float s : {-1.0f, 1.0f})
    for (const Leg& l : legs)
      p.Stroke({{s * l.hip.x, l.hip.y}, {s * l.knee.x, l.knee.y}, {s * l.foot.x, l.foot.y}}, 0.08f,
               leg);
  p.Ellipse({0.0f, 0.30f}, {0.34f, 0.40f}, 0.0f, p.main);
  p.Ellipse({0.0f, -0.22f}, {0.22f, 0.20f}, 0.0f, p.main);
  // The red hourglass on its back, and its eyes.
  p.Shape({{-0.11f, 0.14f}, {0.11f, 0.14f}, {0.0f, 0.30f}}, kRedMark);
  p.Shape({{-0.11f, 0.46f}, {0.11f, 0.46f}, {0.0f, 0.30f}}, kRedMark);
  p.Disc({-0.07f, -0.33f}, 0.045f, kRedEye);
  p.Disc({0.07f, -0.33f}, 0.045f, kRedEye);
}

void Plant(const Pen& p) {
  p.Curve({0.05f, 0.86f}, {-0.30f, 0.40f}, {0.0f, -0.10f}, 0.14f, kPlantStem);
  p.Ellipse({-0.30f, 0.52f}, {0.24f, 0.09f}, 0.5f, kPlantStem);
  p.Ellipse({0.26f, 0.40f}, {0.22f, 0.08f}, -0.5f, kPlantStem);
  p.Ellipse({-0.06f, -0.32f}, {0.56f, 0.46f}, 0.0f, p.main);
  p.Disc({-0.34f, -0.52f}, 0.06f, Shade(p.main, 1.25f));
  p.Disc({-0.42f, -0.26f}, 0.05f, Shade(p.main, 1.25f));
  // Jaws open to the right, teeth along both.
  const Vector2 hinge{-0.02f, -0.30f}, upper{0.56f, -0.60f}, lower{0.56f, -0.02f};
  p.Shape({hinge, upper, lower}, kPlantMouth);
  for (float k : {0.40f, 0.62f, 0.84f}) {
    for (auto [tip, down] : {std::pair{upper, 1.0f}, std::pair{lower, -1.0f}}) {
      const Vector2 at = hinge + (tip - hinge) * k;
      const Vector2 along = glm::normalize(tip - hinge) * 0.06f;
      p.Shape({at - along, at + along, at + Vector2(0.0f, 0.12f * down)}, kTooth);
    }
  }
}

void Bee(const Pen& p) {
  for (float s : {-1.0f, 1.0f})
    p.Stroke({{s * 0.05f, -0.55f}, {s * 0.20f, -0.80f}}, 0.04f, kInsectBlack);
  p.Shape({{-0.07f, 0.56f}, {0.07f, 0.56f}, {0.0f, 0.84f}}, kInsectBlack);
  const Vector2 body{0.0f, 0.24f}, half{0.30f, 0.38f};
  p.Ellipse(body, half, 0.0f, p.main);
  for (float y : {0.10f, 0.28f, 0.45f}) {
    const float d = (y - body.y) / half.y;
    const float w = half.x * std::sqrt(std::max(0.0f, 1.0f - d * d)) * 0.92f;
    p.Stroke({{-w, y}, {w, y}}, 0.09f, kInsectBlack);
  }
  p.Disc({0.0f, -0.20f}, 0.20f, Shade(p.main, 0.62f));
  p.Disc({0.0f, -0.45f}, 0.14f, kInsectBlack);
  p.Ellipse({-0.36f, -0.22f}, {0.32f, 0.17f}, 0.45f, kClearWing);
  p.Ellipse({0.36f, -0.22f}, {0.32f, 0.17f}, -0.45f, kClearWing);
}

void Dragonfly(const Pen& p) {
  const Vector4 dark = Shade(p.main, 0.45f);
  for (float s : {-1.0f, 1.0f}) {
    p.Ellipse({s * 0.40f, -0.30f}, {0.40f, 0.11f}, s * -0.12f, kClearWing);
    p.Ellipse({s * 0.38f, -0.06f}, {0.38f, 0.10f}, s * 0.15f, kClearWing);
  }
  p.Stroke({{0.0f, -0.10f}, {0.0f, 0.88f}}, 0.11f, p.main);
  for (float y = 0.20f; y < 0.85f; y += 0.15f) p.Stroke({{-0.055f, y}, {0.055f, y}}, 0.03f, dark);
  p.Ellipse({0.0f, -0.28f}, {0.13f, 0.20f}, 0.0f, p.main);
  p.Disc({-0.10f, -0.50f}, 0.11f, kGreenEye);
  p.Disc({0.10f, -0.50f}, 0.11f, kGreenEye);
}

void Beetle(const Pen& p) {
  const Vector4 dark = Shade(p.main, 0.42f);
  p.Stroke({{-0.35f, 0.20f}, {-0.50f, 0.42f}, {-0.62f, 0.62f}}, 0.08f, dark);
  p.Stroke({{-0.05f, 0.25f}, {-0.10f, 0.45f}, {-0.20f, 0.64f}}, 0.08f, dark);
  p.Stroke({{0.22f, 0.22f}, {0.35f, 0.42f}, {0.42f, 0.62f}}, 0.08f, dark);
  // The great horn on its head sweeps up and back, thinning to its point; a small one stands
  // on its back.
  p.Curve({0.50f, 0.10f}, {0.74f, 0.04f}, {0.72f, -0.20f}, 0.13f, dark);
  p.Curve({0.72f, -0.18f}, {0.70f, -0.42f}, {0.52f, -0.52f}, 0.06f, dark);
  p.Curve({0.12f, -0.26f}, {0.26f, -0.44f}, {0.40f, -0.42f}, 0.07f, dark);
  p.Ellipse({-0.12f, 0.0f}, {0.52f, 0.34f}, -0.08f, p.main);
  p.Ellipse({-0.26f, -0.15f}, {0.22f, 0.07f}, -0.15f, Shade(p.main, 1.37f));
  p.Curve({0.12f, -0.30f}, {0.02f, 0.0f}, {0.14f, 0.30f}, 0.03f, dark);
  p.Ellipse({0.46f, 0.12f}, {0.16f, 0.13f}, 0.0f, dark);
}

void Scorpion(const Pen& p) {
  const Vector4 dark = Shade(p.main, 0.7f);
  struct Leg {
    Vector2 hip, knee, foot;
  };
  const Leg legs[] = {{{0.14f, -0.10f}, {0.36f, -0.20f}, {0.48f, -0.08f}},
                      {{0.15f, 0.00f}, {0.40f, -0.02f}, {0.52f, 0.10f}},
                      {{0.15f, 0.10f}, {0.38f, 0.14f}, {0.50f, 0.28f}},
                      {{0.14f, 0.20f}, {0.32f, 0.28f}, {0.42f, 0.42f}}};
  for (float s : {-1.0f, 1.0f}) {
    for (const Leg& l : legs)
      p.Stroke({{s * l.hip.x, l.hip.y}, {s * l.knee.x, l.knee.y}, {s * l.foot.x, l.foot.y}}, 0.06f,
               dark);
    // An arm reaching forward to its pincer: a palm and two fingers a little apart.
    p.Stroke({{s * 0.12f, -0.22f}, {s * 0.34f, -0.32f}, {s * 0.40f, -0.46f}}, 0.09f, p.main);
    p.Ellipse({s * 0.40f, -0.52f}, {0.12f, 0.13f}, 0.0f, p.main);
    p.Ellipse({s * 0.31f, -0.68f}, {0.05f, 0.13f}, s * -0.25f, p.main);
    p.Ellipse({s * 0.50f, -0.67f}, {0.05f, 0.13f}, s * 0.25f, p.main);
  }
  // The tail curls round to one side, its sting turned in.
  const std::pair<Vector2, float> tail[] = {{{0.0f, 0.30f}, 0.11f},  {{0.02f, 0.46f}, 0.10f},
                                            {{0.10f, 0.60f}, 0.09f}, {{0.24f, 0.68f}, 0.085f},
                                            {{0.38f, 0.64f}, 0.08f}, {{0.46f, 0.50f}, 0.075f}};
  for (const auto& [at, radius] : tail) p.Disc(at, radius, p.main);
  p.Curve({0.46f, 0.44f}, {0.48f, 0.30f}, {0.36f, 0.28f}, 0.06f, kSting);
  p.Ellipse({0.0f, -0.08f}, {0.20f, 0.20f}, 0.0f, p.main);
  p.Ellipse({0.0f, 0.14f}, {0.18f, 0.20f}, 0.0f, p.main);
  for (float y : {0.08f, 0.20f}) p.Stroke({{-0.14f, y}, {0.14f, y}}, 0.03f, dark);
  p.Disc({-0.05f, -0.20f}, 0.035f, kInsectBlack);
  p.Disc({0.05f, -0.20f}, 0.035f, kInsectBlack);
}

void Ant(const Pen& p) {
  const Vector4 dark = Shade(p.main, 0.47f);
  p.Stroke({{0.00f, 0.05f}, {-0.25f, 0.30f}, {-0.45f, 0.55f}}, 0.06f, dark);
  p.Stroke({{0.05f, 0.06f}, {0.02f, 0.34f}, {-0.05f, 0.58f}}, 0.06f, dark);
  p.Stroke({{0.12f, 0.05f}, {0.30f, 0.30f}, {0.38f, 0.55f}}, 0.06f, dark);
  p.Stroke({{0.48f, -0.15f}, {0.50f, -0.45f}, {0.78f, -0.52f}}, 0.05f, dark);
  p.Curve({0.58f, 0.02f}, {0.76f, 0.06f}, {0.72f, 0.18f}, 0.06f, dark);
  p.Ellipse({-0.48f, 0.0f}, {0.32f, 0.25f}, -0.25f, p.main);
  p.Disc({-0.14f, 0.02f}, 0.07f, p.main);
  p.Ellipse({0.06f, -0.02f}, {0.19f, 0.11f}, -0.15f, p.main);
  p.Ellipse({0.44f, -0.05f}, {0.19f, 0.16f}, 0.2f, p.main);
  p.Disc({0.50f, -0.09f}, 0.05f, kInsectBlack);
}

void Warrior(const Pen& p) {  // a clan member standing with its spear and shield
  p.Stroke({{0.48f, 0.82f}, {0.48f, -0.55f}}, 0.06f, kWood);
  p.Shape({{0.39f, -0.55f}, {0.57f, -0.55f}, {0.48f, -0.88f}}, kSpearHead);
  for (float s : {-1.0f, 1.0f}) {
    p.Stroke({{s * 0.10f, 0.35f}, {s * 0.16f, 0.60f}, {s * 0.14f, 0.82f}}, 0.09f, kLimb);
    p.Stroke({{s * 0.06f, -0.54f}, {s * 0.16f, -0.78f}}, 0.04f, kLimb);
  }
  p.Stroke({{0.14f, -0.10f}, {0.32f, 0.08f}, {0.48f, 0.0f}}, 0.08f, kLimb);
  p.Ellipse({0.0f, 0.10f}, {0.22f, 0.30f}, 0.0f, p.main);
  p.Disc({0.0f, -0.40f}, 0.17f, p.main);
  p.Disc({-0.07f, -0.42f}, 0.045f, kYellowEye);
  p.Disc({0.07f, -0.42f}, 0.045f, kYellowEye);
  p.Ellipse({-0.38f, 0.08f}, {0.20f, 0.27f}, 0.0f, Shade(p.main, 0.8f));
  p.Disc({-0.38f, 0.08f}, 0.06f, Shade(p.main, 1.3f));
}

void Moonpixy(const Pen& p) {  // one of the creature's kind gone bad, wings spread
  for (float s : {-1.0f, 1.0f}) {
    p.Ellipse({s * 0.45f, -0.16f}, {0.42f, 0.22f}, s * -0.5f, kRogueWing);
    p.Ellipse({s * 0.36f, 0.26f}, {0.28f, 0.15f}, s * 0.5f, kRogueWing);
    p.Stroke({{s * 0.08f, -0.48f}, {s * 0.22f, -0.72f}}, 0.04f, kInsectBlack);
  }
  p.Ellipse({0.0f, 0.22f}, {0.18f, 0.36f}, 0.0f, p.main);
  for (float y : {0.20f, 0.38f}) p.Stroke({{-0.15f, y}, {0.15f, y}}, 0.05f, kInsectBlack);
  p.Disc({0.0f, -0.32f}, 0.20f, Shade(p.main, 0.8f));
  p.Ellipse({-0.08f, -0.34f}, {0.06f, 0.04f}, 0.3f, kRogueGlow);
  p.Ellipse({0.08f, -0.34f}, {0.06f, 0.04f}, -0.3f, kRogueGlow);
}

// A rival colony: an ant's head from the front in its clan's colour, beside a banner with the
// clan's sign, so the clans differ by more than their colour.
using Sign = void (*)(const Pen&, Vector2 at, const Vector4& ink);

void RivalColony(const Pen& p, Sign sign) {
  p.Stroke({{0.20f, 0.86f}, {0.20f, -0.82f}}, 0.07f, kWood);
  p.Shape({{0.20f, -0.74f}, {0.62f, -0.74f}, {0.62f, -0.24f}, {0.20f, -0.24f}}, p.main);
  p.Shape({{0.60f, -0.74f}, {0.74f, -0.74f}, {0.60f, -0.49f}}, p.main);
  p.Shape({{0.60f, -0.49f}, {0.74f, -0.24f}, {0.60f, -0.24f}}, p.main);
  sign(p, {0.42f, -0.49f}, Luminance(p.main) > 0.55f ? kEdge : kWhite);
  // Elbowed feelers, eyes at the sides, a head narrowing to jaws that close in a ring.
  p.Stroke({{-0.30f, 0.02f}, {-0.34f, -0.30f}, {-0.62f, -0.42f}}, 0.05f, kInsectBlack);
  p.Stroke({{-0.18f, 0.02f}, {-0.14f, -0.30f}, {0.08f, -0.44f}}, 0.05f, kInsectBlack);
  p.Curve({-0.40f, 0.46f}, {-0.42f, 0.66f}, {-0.25f, 0.63f}, 0.07f, kInsectBlack);
  p.Curve({-0.08f, 0.46f}, {-0.06f, 0.66f}, {-0.23f, 0.63f}, 0.07f, kInsectBlack);
  p.Ellipse({-0.24f, 0.20f}, {0.36f, 0.26f}, 0.0f, p.main);
  p.Ellipse({-0.24f, 0.36f}, {0.24f, 0.20f}, 0.0f, p.main);
  p.Ellipse({-0.53f, 0.16f}, {0.06f, 0.10f}, 0.3f, kInsectBlack);
  p.Ellipse({0.05f, 0.16f}, {0.06f, 0.10f}, -0.3f, kInsectBlack);
}

void WingSign(const Pen& p, Vector2 at, const Vector4& ink) {
  for (float s : {-1.0f, 1.0f})
    p.Shape({at + Vector2(0.0f, 0.04f), at + Vector2(s * 0.17f, -0.10f),
             at + Vector2(s * 0.07f, 0.10f)},
            ink);
}

void LeafSign(const Pen& p, Vector2 at, const Vector4& ink) {
  p.Ellipse(at, {0.16f, 0.08f}, -0.7f, ink);
}

void FlameSign(const Pen& p, Vector2 at, const Vector4& ink) {
  p.Disc(at + Vector2(0.0f, 0.06f), 0.09f, ink);
  p.Shape({at + Vector2(-0.09f, 0.05f), at + Vector2(0.09f, 0.05f), at + Vector2(0.02f, -0.17f)},
          ink);
}

void FrostSign(const Pen& p, Vector2 at, const Vector4& ink) {
  for (float a : {0.0f, math::kPi / 3.0f, 2.0f * math::kPi / 3.0f}) {
    const Vector2 d = Vector2(std::sin(a), std::cos(a)) * 0.16f;
    p.Stroke({at - d, at + d}, 0.04f, ink);
  }
}

// A button's icon, an animal (which may be crowned) or a rival colony.
enum class Look { kIcon, kAnimal, kColony };

struct Picture {
  const char* name;
  void (*draw)(const Pen&);
  Look look;
};

const Picture kPictures[] = {
    {"attack", Attack, Look::kIcon},
    {"fly", Fly, Look::kIcon},
    {"run", Run, Look::kIcon},
    {"eat", Eat, Look::kIcon},
    {"drink", Drink, Look::kIcon},
    {"pickup", [](const Pen& p) { Arrow(p, -1.0f); }, Look::kIcon},
    {"drop", [](const Pen& p) { Arrow(p, 1.0f); }, Look::kIcon},
    {"camera", Camera, Look::kIcon},
    {"pause", Pause, Look::kIcon},
    {"play", Play, Look::kIcon},
    {"restart", Restart, Look::kIcon},
    {"reset", Restart, Look::kIcon},
    {"shield", ShieldIcon, Look::kIcon},
    {"heal", Heal, Look::kIcon},
    {"fireball", Fireball, Look::kIcon},
    {"lightning", Lightning, Look::kIcon},
    {"call", Call, Look::kIcon},
    {"follow", [](const Pen& p) { Follow(p, false); }, Look::kIcon},
    {"unfollow", [](const Pen& p) { Follow(p, true); }, Look::kIcon},
    {"family", Family, Look::kIcon},
    {"close", Close, Look::kIcon},
    {"spider", Spider, Look::kAnimal},
    {"plant", Plant, Look::kAnimal},
    {"bee", Bee, Look::kAnimal},
    {"dragonfly", Dragonfly, Look::kAnimal},
    {"beetle", Beetle, Look::kAnimal},
    {"scorpion", Scorpion, Look::kAnimal},
    {"ant", Ant, Look::kAnimal},
    {"warrior", Warrior, Look::kAnimal},
    {"moonpixy", Moonpixy, Look::kAnimal},
    {"rival wing", [](const Pen& p) { RivalColony(p, WingSign); }, Look::kColony},
    {"rival leaf", [](const Pen& p) { RivalColony(p, LeafSign); }, Look::kColony},
    {"rival flame", [](const Pen& p) { RivalColony(p, FlameSign); }, Look::kColony},
    {"rival frost", [](const Pen& p) { RivalColony(p, FrostSign); }, Look::kColony},
};

constexpr std::string_view kSuper = "super ";

// The picture a name draws and whether it is crowned; none for an unknown name. Only an animal
// has a super boss.
const Picture* Find(std::string_view name, bool* crowned) {
  *crowned = name.substr(0, kSuper.size()) == kSuper;
  if (*crowned) name.remove_prefix(kSuper.size());
  for (const Picture& picture : kPictures) {
    if (name != picture.name) continue;
    return *crowned && picture.look != Look::kAnimal ? nullptr : &picture;
  }
  return nullptr;
}

void Crown(Pen p) {
  p.scale = 1.0f;
  p.shift = Vector2(0.0f);
  for (bool edge : {true, false}) {
    p.edge = edge;
    p.Shape({{-0.36f, -0.62f}, {0.36f, -0.62f}, {0.36f, -0.77f}, {-0.36f, -0.77f}}, kGold);
    p.Shape({{-0.36f, -0.75f}, {-0.12f, -0.75f}, {-0.34f, -1.02f}}, kGold);
    p.Shape({{-0.16f, -0.75f}, {0.16f, -0.75f}, {0.0f, -1.10f}}, kGold);
    p.Shape({{0.12f, -0.75f}, {0.36f, -0.75f}, {0.34f, -1.02f}}, kGold);
    p.Disc({0.0f, -0.69f}, 0.05f, kRuby);
  }
}

}  // namespace

bool IconPainter::Knows(const std::string& name) {
  bool crowned = false;
  return Find(name, &crowned) != nullptr;
}

bool IconPainter::Draw(ImDrawList* dl, const std::string& name, Vector2 centre, float size,
                       const Vector4& color) {
  bool crowned = false;
  const Picture* picture = Find(name, &crowned);
  if (!dl || !picture || !(size > 0.0f)) return false;
  Pen p{dl, {centre.x, centre.y}, size * 0.5f, Vector4(Vector3(color), 1.0f), color.a};
  if (picture->look == Look::kIcon) {
    p.col = Col(color);
    p.t = std::max(2.0f, size * 0.08f);
    picture->draw(p);
    return true;
  }
  // A light disc behind the animal, so even the near-black spider stands out on a dark page;
  // a super boss's is ringed in gold.
  const float disc = p.r * 0.97f;
  DiscPainter::Fill(dl, p.c, disc, Col(kBackdrop, p.fade));
  if (crowned) {
    dl->AddCircle(p.c, disc, Col(kGold, p.fade), 40, p.r * 0.12f);
    p.scale = 0.78f;
    p.shift = {0.0f, 0.12f};
  } else {
    dl->AddCircle(p.c, disc, Col(kRim, p.fade), 40, std::max(1.0f, p.r * 0.05f));
  }
  for (bool edge : {true, false}) {
    p.edge = edge;
    picture->draw(p);
  }
  if (crowned) Crown(p);
  return true;
}

}  // namespace platform
