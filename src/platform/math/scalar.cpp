/*
 * Scalar helpers for comparing, converting, wrapping, easing and noise. The angle functions build
 * on DeltaAngle, which builds on Repeat, so wrapping is decided in one place. Damping is handed to
 * the vector version, and noise comes from hashing lattice cells, without tables or state.
 */
#include "platform/math/scalar.h"

#include <algorithm>
#include <cstdint>

#include "platform/math/vector.h"

namespace orvessa {
namespace {

/// The slope at a lattice point, times the offset from that point.
float LatticeSlope(int cellX, int cellY, float dx, float dy) {
  // Unsigned arithmetic makes the overflow wrap, where signed overflow would be undefined.
  uint32_t hash = static_cast<uint32_t>(cellX) * 0x9E3779B1u ^ static_cast<uint32_t>(cellY) * 0x85EBCA77u;
  hash = (hash ^ hash >> 15) * 0x2C1B3C6Du;
  // Sixteen bits of the hash choose one of 65536 directions around the circle.
  const float angle = static_cast<float>((hash ^ hash >> 13) & 0xFFFF) * (2 * kPi / 65536);
  return std::cos(angle) * dx + std::sin(angle) * dy;
}

}  // namespace

bool Approximately(float a, float b) {
  const float tolerance = 1e-6f * std::max(std::abs(a), std::abs(b));
  // The comparison is strict, so two zeros are equal only thanks to the tiny lower bound on the
  // tolerance.
  return std::abs(a - b) < std::max(tolerance, std::numeric_limits<float>::denorm_min() * 8);
}

int TruncateToInt(double value) {
  using Limits = std::numeric_limits<int>;
  // Converting NaN or an out-of-range value to int is undefined, hence the test and the clamp
  // before the cast.
  return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

// Rounding down wraps negative values upward: -30 with length 360 gives 330. The clamp catches
// rounding errors, so `length` itself can be returned.
float Repeat(float value, float length) { return Clamp(value - std::floor(value / length) * length, 0, length); }

// A value of 5 with length 3 wraps to 5 within 6, lies 2 from the peak, and gives 1.
float PingPong(float value, float length) { return length - std::abs(Repeat(value, length * 2) - length); }

float MoveTowards(float current, float target, float maxStep) {
  return std::abs(target - current) <= maxStep ? target : current + Sign(target - current) * maxStep;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  Vector3 speed{velocity};
  const float next = SmoothDamp(Vector3{current}, Vector3{target}, speed, smoothTime, deltaTime, maxSpeed).x;
  velocity = speed.x;
  return next;
}

float DeltaAngle(float from, float to) {
  const float turn = Repeat(to - from, 360);
  // From 10 to 350 the wrapped turn is 340, which becomes -20. An exact half turn stays +180.
  return turn > 180 ? turn - 360 : turn;
}

// The result is not wrapped: from 350 to 10 it ends at 370.
float LerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxStep) {
  const float turn = DeltaAngle(current, target);
  return std::abs(turn) <= maxStep ? target : current + Sign(turn) * maxStep;
}

float Noise(float x, float y) {
  constexpr float kPeriod = 65536;
  // The period matches the 0xFFFF masks below, so the pattern repeats without a seam.
  x = Repeat(x, kPeriod);
  y = Repeat(y, kPeriod);
  const int cellX = FloorToInt(x), cellY = FloorToInt(y);
  const float dx = x - cellX, dy = y - cellY;
  const auto row = [&](int up) {
    const int wrappedY = (cellY + up) & 0xFFFF;
    // Each corner gets the offset measured from itself, hence dx - 1 on the right and dy - up
    // above.
    return SmoothStep(LatticeSlope(cellX & 0xFFFF, wrappedY, dx, dy - up),
                      LatticeSlope((cellX + 1) & 0xFFFF, wrappedY, dx - 1, dy - up), dx);
  };
  // At lattice points the slopes contribute nothing and the noise is exactly 0.5.
  return 0.5f + 0.7f * SmoothStep(row(0), row(1), dy);
}

}  // namespace orvessa
