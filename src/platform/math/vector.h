/*
 * Defines small value types for float vectors of two, three and four components and for an integer
 * pair, with the free functions that work on them. Operators take their operands by value and
 * return a new vector, so expressions chain without changing what went in; the compound
 * assignments are built on the binary operators, which keeps each formula in one place. Length,
 * Normalized, Distance and Approximately all rest on SqrLength, and the clamped Lerp on
 * LerpUnclamped. Short functions are defined here, many of them usable in constant expressions,
 * while longer ones such as Slerp and SmoothDamp are only declared.
 */
#pragma once

#include <algorithm>

#include "platform/math/scalar.h"

namespace orvessa {

/// A vector no longer than this normalises to zero.
inline constexpr float kMinNormalizableLength = 1e-5f;

// An aggregate, so braces fill the components in order and those left out stay 0: Vector2{3} is
// (3, 0).
struct Vector2 {
  float x = 0, y = 0;

  static constexpr Vector2 Zero() { return {}; }
  static constexpr Vector2 One() { return {1, 1}; }
  static constexpr Vector2 Right() { return {1, 0}; }
  static constexpr Vector2 Left() { return {-1, 0}; }
  static constexpr Vector2 Up() { return {0, 1}; }
  static constexpr Vector2 Down() { return {0, -1}; }

  constexpr float SqrLength() const { return x * x + y * y; }
  float Length() const { return std::sqrt(SqrLength()); }
  // The length is tested before the division, so a zero vector gives zero instead of NaN. The test
  // is strict, so a length of exactly 1e-5 also gives zero, and so does a NaN length, for which
  // the comparison is false. {3, 4} has length 5 and becomes {0.6, 0.8}.
  Vector2 Normalized() const { return Length() > kMinNormalizableLength ? *this / Length() : Vector2{}; }
  /// Axis 0 is x, 1 is y; any other throws.
  float& operator[](int axis);
  float operator[](int axis) const;

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator*(float s, Vector2 a) { return a * s; }
  // The divisor must not be 0 if the result is to be finite; Normalized checks its length before
  // it comes here.
  friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
  constexpr Vector2& operator+=(Vector2 b) { return *this = *this + b; }
  constexpr Vector2& operator-=(Vector2 b) { return *this = *this - b; }
  constexpr Vector2& operator*=(float s) { return *this = *this * s; }
  constexpr Vector2& operator/=(float s) { return *this = *this / s; }
  /// Exact; see Approximately.
  friend constexpr bool operator==(Vector2, Vector2) = default;
};

struct Vector3 {
  float x = 0, y = 0, z = 0;

  static constexpr Vector3 Zero() { return {}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Left() { return {-1, 0, 0}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Down() { return {0, -1, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Back() { return {0, 0, -1}; }
  static constexpr Vector3 From(Vector2 xy, float z = 0) { return {xy.x, xy.y, z}; }

  constexpr float SqrLength() const { return x * x + y * y + z * z; }
  float Length() const { return std::sqrt(SqrLength()); }
  Vector3 Normalized() const { return Length() > kMinNormalizableLength ? *this / Length() : Vector3{}; }
  constexpr Vector2 XY() const { return {x, y}; }
  // The z component lands in the y of the result: {1, 2, 3} gives {1, 3}.
  constexpr Vector2 XZ() const { return {x, z}; }
  // Returns a changed copy; the vector it is called on keeps its value. The two below work alike.
  constexpr Vector3 WithX(float value) const { return {value, y, z}; }
  constexpr Vector3 WithY(float value) const { return {x, value, z}; }
  constexpr Vector3 WithZ(float value) const { return {x, y, value}; }
  /// Axis 0 is x, 1 is y, 2 is z; any other throws.
  float& operator[](int axis);
  float operator[](int axis) const;

  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator*(float s, Vector3 a) { return a * s; }
  friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  constexpr Vector3& operator+=(Vector3 b) { return *this = *this + b; }
  constexpr Vector3& operator-=(Vector3 b) { return *this = *this - b; }
  constexpr Vector3& operator*=(float s) { return *this = *this * s; }
  constexpr Vector3& operator/=(float s) { return *this = *this / s; }
  /// Exact; see Approximately.
  friend constexpr bool operator==(Vector3, Vector3) = default;
};

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;

  static constexpr Vector4 From(Vector3 v, float w) { return {v.x, v.y, v.z, w}; }
  // Drops w without dividing by it, so {2, 4, 6, 2} gives {2, 4, 6}.
  constexpr Vector3 XYZ() const { return {x, y, z}; }

  friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
  friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
  friend constexpr Vector4 operator*(Vector4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
  friend constexpr bool operator==(Vector4, Vector4) = default;
};

/// A cell, a pixel or a size in pixels.
struct Vector2Int {
  int x = 0, y = 0;

  // A float holds every integer exactly only up to 16777216 in size; a larger component may be
  // rounded.
  constexpr Vector2 ToFloat() const { return {static_cast<float>(x), static_cast<float>(y)}; }

  friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
  // Compares x first and y only on a tie, so {1, 9} comes before {2, 0}. That is an order for
  // sorting and for map keys, not a comparison of size. The default also supplies ==.
  friend constexpr auto operator<=>(Vector2Int, Vector2Int) = default;
};

constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
// The result is at right angles to both inputs and changes sign when they are swapped.
// Cross(Right(), Up()) is {0, 0, 1}, which is Forward(). Parallel inputs give zero.
constexpr Vector3 Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
/// These seven work axis by axis.
constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// The result may equal neither input: {1, 5} and {3, 2} give {1, 2}. Together with Max this yields
// the two corners of the box around both points.
constexpr Vector2 Min(Vector2 a, Vector2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
constexpr Vector2 Max(Vector2 a, Vector2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }
constexpr Vector3 Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
constexpr Vector3 Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
inline Vector3 Abs(Vector3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

inline float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
inline float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
/// Less than 1e-5 apart.
constexpr bool Approximately(Vector2 a, Vector2 b) { return (a - b).SqrLength() < 1e-10f; }
// Compares squares, 1e-10 being 1e-5 squared, which avoids the square root and keeps the function
// constexpr. The tolerance does not grow with the coordinates: from 128 upwards neighbouring
// floats lie more than 1e-5 apart, so there only equal components pass.
constexpr bool Approximately(Vector3 a, Vector3 b) { return (a - b).SqrLength() < 1e-10f; }
inline bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A t outside 0..1 goes past the ends: from 0 to 10 with t = 1.5 gives 15. At t = 1 rounding may
// leave the result slightly off b, so don't test for arrival with ==.
constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
/// Turns the direction at an even rate and blends the length linearly; t is clamped.
Vector3 Slerp(Vector3 a, Vector3 b, float t);

/// 0..180; 0 when the product of the lengths is below 1e-15.
float Angle(Vector2 from, Vector2 to);
float Angle(Vector3 from, Vector3 to);
/// Positive from x towards y.
float SignedAngle(Vector2 from, Vector2 to);
/// Positive where Cross(from, to) points along the axis.
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);

Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
Vector2 ClampLength(Vector2 v, float maxLength);
Vector3 ClampLength(Vector3 v, float maxLength);
/// A critically damped spring. The caller keeps `velocity` between calls.
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = kInfinity);

/// The share of v along a direction of any length; zero for a zero direction.
Vector3 Project(Vector3 v, Vector3 direction);
// What remains after taking away the share along the normal: {1, 2, 3} with the normal {0, 1, 0}
// gives {1, 0, 3}. The normal may have any length, and a zero normal leaves v as it is, because
// Project then returns zero.
inline Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) { return v - Project(v, normal); }
// Takes away twice the share along the normal, which turns that share round. {1, -1, 0} on {0, 1,
// 0} has a dot product of -1 and becomes {1, 1, 0}. The normal must have length 1, as its length
// enters twice: {0, 2, 0} would give {1, 7, 0}.
constexpr Vector3 Reflect(Vector3 v, Vector3 unitNormal) { return v - unitNormal * (2 * Dot(v, unitNormal)); }
/// Some unit vector at a right angle to v.
Vector3 Perpendicular(Vector3 v);

}  // namespace orvessa
