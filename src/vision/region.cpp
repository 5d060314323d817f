/*
 * Maps points of a rotated square to picture pixels, and frames such a square from a centre and a
 * point above it.
 */
#include "vision/region.h"

#include <cmath>
#include <numbers>

namespace orvessa::vision {

Vector2 Region::ToPicture(Vector2 unit) const {
  const Vector2 offset = (unit - Vector2{0.5f, 0.5f}) * side;
  const float cosine = std::cos(rotation), sine = std::sin(rotation);
  return center + Vector2{offset.x * cosine - offset.y * sine, offset.x * sine + offset.y * cosine};
}

Region Region::Aligned(Vector2 center, Vector2 toward, float margin) {
  constexpr float kPi = std::numbers::pi_v<float>;
  float rotation = kPi / 2 - std::atan2(-(toward.y - center.y), toward.x - center.x);
  // Wraps the angle into the range from -pi up to pi: 5pi/4 loses one full turn and becomes
  // -3pi/4.
  rotation -= 2 * kPi * std::floor((rotation + kPi) / (2 * kPi));
  return {.center = center, .side = 2 * Distance(center, toward) * margin, .rotation = rotation};
}

}  // namespace orvessa::vision
