#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/random.h"
#include "simulator/body/skeleton.h"

namespace orvessa::simulator {

/// The error of a pose estimate: it drifts from frame to frame, grows with distance, and moves a hand mostly as a
/// whole.
class SensorNoise {
 public:
  explicit SensorNoise(std::uint64_t seed) : random_(seed) {}

  /// Call once for each capture. `deviation` is in metres at a distance of 2.8 m.
  void Disturb(std::vector<Skeleton>& people, float deviation);

 private:
  using Errors = std::array<Vector3, Skeleton::kJointCount>;

  Vector3 Drift(Vector3& error);

  RandomSource random_;
  std::vector<Errors> errors_;
};

}  // namespace orvessa::simulator
