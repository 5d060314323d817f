#include "pose/results/first_pose.h"

#include "engine/messages/holistic_pose3d_result.h"
#include "engine/messages/key_point_pose3d_result.h"

namespace orvessa::pose {
namespace {

LandmarksContainer::Ptr FirstOf(const auto& result) {
  return result.HasPoses() ? result[0].InCoordinates(CoordinateSystem::World, *result.Camera()) : nullptr;
}

}  // namespace

LandmarksContainer::Ptr FirstWorldPose(const engine::PublicEvent& event) {
  if (const auto* body = event.As<engine::KeyPointPose3dResult>()) return FirstOf(*body);
  if (const auto* holistic = event.As<engine::HolisticPose3DResult>()) return FirstOf(*holistic);
  return nullptr;
}

}  // namespace orvessa::pose
