/*
 * Gives callers the first pose of an engine result as a landmarks container in a chosen coordinate
 * system. The FirstPose overloads forward to one generic helper, and FirstWorldPose finds out an
 * event's type before it calls them with their default system, World.
 */
#include "pose/results/first_pose.h"

#include "engine/messages/hand_pose_result.h"
#include "engine/messages/holistic_pose3d_result.h"
#include "engine/messages/key_point_pose2d_result.h"
#include "engine/messages/key_point_pose3d_result.h"

namespace orvessa::pose {
namespace {

// HasPoses is asked first because index 0 needs a pose. The camera is dereferenced only then, so a
// result with poses must have one, whatever the system.
LandmarksContainer::Ptr FirstOf(const auto& result, CoordinateSystem system) {
  return result.HasPoses() ? result[0].InCoordinates(system, *result.Camera()) : nullptr;
}

}  // namespace

LandmarksContainer::Ptr FirstPose(const engine::KeyPointPose3dResult& result, CoordinateSystem system) {
  return FirstOf(result, system);
}

LandmarksContainer::Ptr FirstPose(const engine::HolisticPose3DResult& result, CoordinateSystem system) {
  return FirstOf(result, system);
}

LandmarksContainer::Ptr FirstPose(const engine::KeyPointPose2dResult& result, CoordinateSystem system) {
  return FirstOf(result, system);
}

LandmarksContainer::Ptr FirstPose(const engine::HandPoseResult& result, CoordinateSystem system) {
  return FirstOf(result, system);
}

LandmarksContainer::Ptr FirstWorldPose(const engine::PublicEvent& event) {
  if (const auto* body = event.As<engine::KeyPointPose3dResult>()) return FirstPose(*body);
  if (const auto* holistic = event.As<engine::HolisticPose3DResult>()) return FirstPose(*holistic);
  return nullptr;
}

}  // namespace orvessa::pose
