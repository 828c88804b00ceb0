#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// Y is up, +Z is forward, +X is right. Euler angles are degrees, applied Z, then X, then Y.
// Interpolations clamp their factor to [0, 1].
namespace math {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

inline const Vector3 kUp{0, 1, 0};
inline const Vector3 kForward{0, 0, 1};
inline const Vector3 kRight{1, 0, 0};

float Clamp01(float t);
float Clamp(float v, float lo, float hi);
float Lerp(float a, float b, float t);
Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector4 Lerp(const Vector4& a, const Vector4& b, float t);
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);

// Shortest signed difference between two angles in degrees, in [-180, 180].
float DeltaAngle(float from, float to);
// Angle interpolation along the shorter arc.
float LerpAngle(float a, float b, float t);
// Angle in degrees between two vectors, 0 to 180.
float Angle(const Vector3& a, const Vector3& b);
float Distance(const Vector3& a, const Vector3& b);
// Whether two points are the same point, as the game's rules compare positions: nearer than
// 1e-5 units, so a position carried through a transform still equals itself.
bool SamePoint(const Vector3& a, const Vector3& b);
Vector3 Normalized(const Vector3& v);  // zero stays zero

Quaternion Identity();
Quaternion Euler(const Vector3& degrees);
Quaternion Euler(float x, float y, float z);
// Euler angles in degrees, each in [0, 360).
Vector3 ToEuler(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose forward (+Z) points along forward and whose up is as close to up as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);  // normalised
Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
float Angle(const Quaternion& a, const Quaternion& b);

Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

}  // namespace math
}  // namespace platform
