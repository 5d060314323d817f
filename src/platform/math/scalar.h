#pragma once

#include <cmath>
#include <limits>

/// Conventions of all geometry: 32-bit floats; left-handed axes with x right, y up and z forward; metres; angles in
/// degrees unless a name says radians; matrices act on column vectors; in a product the right-hand factor applies
/// first.
namespace orvessa {

inline constexpr float kPi = 3.14159274f;
inline constexpr float kDegToRad = 0.0174532924f;
inline constexpr float kRadToDeg = 57.29578f;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// Unlike std::clamp, defined for low > high (the lower bound is tested first). NaN passes through.
constexpr float Clamp(float value, float low, float high) { return value < low ? low : value > high ? high : value; }
constexpr int ClampInt(int value, int low, int high) { return value < low ? low : value > high ? high : value; }
constexpr float Clamp01(float value) { return Clamp(value, 0, 1); }

constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
/// Where `value` lies between a and b, clamped to 0..1; 0 when they are equal.
constexpr float InverseLerp(float a, float b, float value) { return a == b ? 0 : Clamp01((value - a) / (b - a)); }
/// Like Lerp, easing in and out.
constexpr float SmoothStep(float a, float b, float t) {
  t = Clamp01(t);
  return LerpUnclamped(a, b, t * t * (3 - 2 * t));
}

/// -1 below zero, otherwise 1 (also for zero).
constexpr float Sign(float value) { return value < 0 ? -1.0f : 1.0f; }
/// Equal within a millionth of the larger magnitude.
bool Approximately(float a, float b);

/// Halves go to the even neighbour.
inline float Round(float value) { return std::nearbyint(value); }
/// Drops the fraction. Safe for any input: saturates, and NaN gives 0. The three below do likewise.
int TruncateToInt(double value);
inline int RoundToInt(double value) { return TruncateToInt(std::nearbyint(value)); }
inline int FloorToInt(double value) { return TruncateToInt(std::floor(value)); }
inline int CeilToInt(double value) { return TruncateToInt(std::ceil(value)); }

/// Wraps into 0..length.
float Repeat(float value, float length);
/// Runs from 0 to length and back.
float PingPong(float value, float length);
float MoveTowards(float current, float target, float maxStep);
/// A critically damped spring. The caller keeps `velocity` between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);
/// One step of smoothing toward `target` at `rate` per second, over `seconds`. It never overshoots, and a rate of 0
/// or less does not smooth: the target is taken at once. For any type with a `Lerp`.
template <class T>
T Follow(T current, T target, float rate, float seconds) {
  return rate > 0 ? Lerp(current, target, seconds * rate) : target;
}

/// The shortest turn from one angle to another, in -180..180.
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float t);
float MoveTowardsAngle(float current, float target, float maxStep);

/// Smooth, repeatable gradient noise in about 0..1, with one feature per unit.
float Noise(float x, float y);

}  // namespace orvessa
