/*
 * Derives its numbers and shapes from one 64-bit state that moves on with each draw. An added,
 * dropped or reordered draw therefore changes what follows from the same seed.
 */
#include "platform/core/random.h"

#include "platform/core/process_state.h"

namespace orvessa {

uint64_t RandomSource::Next() {
  // SplitMix64.
  uint64_t bits = state_ += 0x9E3779B97F4A7C15;
  bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
  bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
  return bits ^ bits >> 31;
}

// The top 24 bits fit a float exactly, and the largest gives 1.
float RandomSource::Value() { return static_cast<float>(Next() >> 40) / ((1 << 24) - 1); }

int RandomSource::Range(int min, int maxExcluded) {
  // An empty range draws nothing, so the sequence stays put.
  if (maxExcluded <= min) return min;
  const auto span = static_cast<uint64_t>(int64_t{maxExcluded} - min);
  return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

float RandomSource::Gaussian() {
  // Value can be 0, whose logarithm is infinite.
  const float radius = std::sqrt(-2 * std::log(std::max(Value(), 1e-7f)));
  return radius * std::cos(2 * kPi * Value());
}

Vector2 RandomSource::InsideUnitCircle() {
  const float angle = 2 * kPi * Value();
  // The root spreads points evenly by area: a quarter of them fall within radius 0.5.
  return Vector2{std::cos(angle), std::sin(angle)} * std::sqrt(Value());
}

Vector3 RandomSource::InsideUnitSphere() {
  const Vector3 direction = OnUnitSphere();
  return direction * std::cbrt(Value());
}

Vector3 RandomSource::OnUnitSphere() {
  const float y = Range(-1.0f, 1.0f), angle = 2 * kPi * Value(), radius = std::sqrt(1 - y * y);
  return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

Quaternion RandomSource::Rotation() { return Quaternion{Gaussian(), Gaussian(), Gaussian(), Gaussian()}.Normalized(); }

RandomSource& Random() { return ProcessState<RandomSource>(); }

}  // namespace orvessa
