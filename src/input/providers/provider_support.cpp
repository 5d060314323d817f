/*
 * Averages the landmarks a pose has, leaving missing ones out of the divisor.
 */
#include "input/providers/provider_support.h"

namespace orvessa::input {

std::optional<Vector3> MeanPosition(const pose::LandmarksContainer& pose,
                                    std::span<const LandmarkDefinition> landmarks) {
  Vector3 sum;
  int found = 0;
  for (LandmarkDefinition landmark : landmarks) {
    if (const auto position = pose.TryGetPosition(landmark)) {
      sum += *position;
      ++found;
    }
  }
  // With three landmarks asked for and two found, the sum is halved; none found avoids dividing by
  // zero.
  return found > 0 ? std::optional(sum / float(found)) : std::nullopt;
}

}  // namespace orvessa::input
