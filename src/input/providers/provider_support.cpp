#include "input/providers/provider_support.h"

#include "engine/messages/key_point_pose3d_result.h"
#include "pose/containers/poses.h"

namespace orvessa::input {

pose::LandmarksContainer::Ptr FirstPose(const engine::KeyPointPose3dResult& result, util::CoordinateSystem system) {
  return result.HasPoses() ? result[0].InCoordinates(system, *result.Camera()) : nullptr;
}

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
  return found > 0 ? std::optional(sum / float(found)) : std::nullopt;
}

}  // namespace orvessa::input
