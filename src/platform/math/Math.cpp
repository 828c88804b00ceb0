/*
 * Stateless helpers over glm for interpolation, angles, rotations and transform matrices. Callers
 * work in degrees and the radians glm expects stay inside. Directions too short to normalise give
 * a zero vector or the identity rotation instead of dividing by zero. The rotation helpers build
 * on each other: RotateTowards measures with Angle and steps with Slerp, and ToEuler undoes the
 * axis order that Euler composes.
 */
#include "platform/math/Math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace platform::math {

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * Clamp01(t); }
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
Vector4 Lerp(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * Clamp01(t); }

// Returns the target itself once it is within reach, so steps don't overshoot: from 0 to 10 by 3
// gives 3, 6, 9, 10.
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
  Vector3 d = target - current;
  float len = glm::length(d);
  if (len <= maxDistance || len == 0.0f) return target;
  return current + d / len * maxDistance;
}

// From 350 to 10 the raw difference is -340, which becomes +20: the turn goes through 0.
float DeltaAngle(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

// The result is not wrapped: halfway from 350 to 10 is 360, not 0.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Angle(const Vector3& a, const Vector3& b) {
  float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine slightly past 1, where acos would give NaN.
  float c = std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f);
  return std::acos(c) * kRad2Deg;
}

bool SamePoint(const Vector3& a, const Vector3& b) {
  const Vector3 d = a - b;
  // Compares squares, 1e-10 being 1e-5 squared, which saves the root.
  return glm::dot(d, d) < 1e-10f;
}

float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }

Vector3 Normalized(const Vector3& v) {
  float len = glm::length(v);
  return len > 1e-6f ? v / len : Vector3(0.0f);
}

Quaternion Identity() { return Quaternion(1, 0, 0, 0); }

Quaternion Euler(float x, float y, float z) {
  Quaternion qx = glm::angleAxis(x * kDeg2Rad, kRight);
  Quaternion qy = glm::angleAxis(y * kDeg2Rad, kUp);
  Quaternion qz = glm::angleAxis(z * kDeg2Rad, kForward);
  // The rightmost factor acts first: Z, then X, then Y. ToEuler depends on this order.
  return glm::normalize(qy * qx * qz);
}

Quaternion Euler(const Vector3& d) { return Euler(d.x, d.y, d.z); }

namespace {
// Brings -90 to 270. Values within 1e-4 of 360 become 0, so that rounding noise just below zero
// does not read as almost a full turn.
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f - 1e-4f) r = 0.0f;
  return r;
}
}  // namespace

Vector3 ToEuler(const Quaternion& qin) {
  // Inverse of R = Ry * Rx * Rz: the matrix element m[2][1] (row 1, column 2) is -sin(x).
  glm::mat3 m = glm::mat3_cast(glm::normalize(qin));
  float sx = -m[2][1];
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x, y, z;
  // Near x = ±90 degrees both arguments of each atan2 below shrink toward zero and y and z can't
  // be told apart. The limit lies at about 89.2 degrees; beyond it x snaps to 90 or -90.
  if (std::fabs(sx) < 0.9999f) {
    x = std::asin(sx);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put the whole turn into y.
    x = sx > 0 ? kPi / 2 : -kPi / 2;
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  Vector3 n = Normalized(axis);
  if (glm::length(n) == 0.0f) return Identity();
  return glm::angleAxis(degrees * kDeg2Rad, n);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 z = Normalized(forward);
  if (glm::length(z) == 0.0f) return Identity();
  Vector3 x = glm::cross(up, z);
  if (glm::length(x) < 1e-6f) {
    // Looking straight along up: pick any right vector.
    x = glm::cross(std::fabs(z.x) < 0.9f ? kRight : kForward, z);
  }
  x = glm::normalize(x);
  Vector3 y = glm::cross(z, x);
  // glm matrices are built from columns, so these are the images of right, up and forward.
  glm::mat3 m(x, y, z);
  return glm::normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = Normalized(from), b = Normalized(to);
  if (glm::length(a) == 0.0f || glm::length(b) == 0.0f) return Identity();
  float d = glm::dot(a, b);
  if (d > 0.999999f) return Identity();
  // Opposite directions have no usable cross product, so any perpendicular axis serves for the
  // half turn. The second try covers `a` lying along X.
  if (d < -0.999999f) {
    Vector3 axis = glm::cross(kRight, a);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(kUp, a);
    return glm::angleAxis(kPi, glm::normalize(axis));
  }
  Vector3 axis = glm::cross(a, b);
  // With w = 1 + cos and the cross product of length sin, normalising yields the half-angle
  // quaternion without trigonometry. At 90 degrees w is 1 and the axis has length 1, so both
  // become 0.707, the cosine and sine of 45.
  Quaternion q(1.0f + d, axis.x, axis.y, axis.z);
  return glm::normalize(q);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Clamp01(t);
  // q and -q are the same rotation; flipping the sign makes the blend take the shorter way.
  Quaternion bb = glm::dot(a, b) < 0 ? -b : b;
  Quaternion r(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t,
               a.z + (bb.z - a.z) * t);
  return glm::normalize(r);
}

// Turns the direction by `t` of the angle and blends the length linearly: halfway from (2,0,0) to
// (0,4,0) is a vector of length 3 at 45 degrees. A vector near zero has no direction, so that case
// falls back to Lerp.
Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
  t = Clamp01(t);
  float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-6f || lb < 1e-6f) return Lerp(a, b, t);
  Vector3 na = a / la, nb = b / lb;
  float d = std::clamp(glm::dot(na, nb), -1.0f, 1.0f);
  float theta = std::acos(d) * t;
  // The part of `nb` perpendicular to `na`; it vanishes when the two are parallel or opposite, and
  // opposite ones then turn about an arbitrary perpendicular axis.
  Vector3 rel = nb - na * d;
  Vector3 dir;
  if (glm::length(rel) < 1e-6f) {
    dir = d > 0 ? na : glm::angleAxis(kPi * t, glm::normalize(glm::cross(na, std::fabs(na.x) < 0.9f ? kRight : kUp))) * na;
  } else {
    rel = glm::normalize(rel);
    dir = na * std::cos(theta) + rel * std::sin(theta);
  }
  return dir * (la + (lb - la) * t);
}

float Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
  // The dot product is the cosine of half the angle, hence the doubling; its sign is dropped
  // because q and -q are equal rotations. Differences under about 0.16 degrees count as 0.
  return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // With 90 degrees to go and 30 allowed, the factor is 1/3. The zero test above keeps this
  // division valid and lands exactly on `to`.
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Matrix4 TRS(const Vector3& p, const Quaternion& r, const Vector3& s) {
  Matrix4 m = glm::translate(Matrix4(1.0f), p) * glm::mat4_cast(r);
  return glm::scale(m, s);
}

}  // namespace platform::math
