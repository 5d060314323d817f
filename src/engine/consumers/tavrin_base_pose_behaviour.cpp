/*
 * Translates the requested pose flags into event types and routes arriving results to the hook for
 * their class. Presence results come first in OnPublicEvent and update validPoseSeen_, which
 * decides whether later poses pass when filtering is on. The two virtual getters are asked on each
 * use, so a subclass can override the public fields.
 */
#include "engine/consumers/tavrin_base_pose_behaviour.h"

#include "engine/messages/face_mesh_result.h"
#include "engine/messages/hand_pose_result.h"
#include "engine/messages/holistic_pose3d_result.h"
#include "engine/messages/key_point_pose2d_result.h"
#include "engine/messages/key_point_pose3d_result.h"
#include "engine/messages/pose_presence_result.h"
#include "engine/messages/skeleton_pose3d_result.h"

namespace orvessa::engine {
namespace {

// Pairs a flag with the result class it requests. Flags combine: Pose2d and HandPose together are
// 5, which requests KeyPointPose2dResult and HandPoseResult besides presence.
constexpr std::pair<PoseType, MessageType> kResultOfPoseType[] = {
    {PoseType::Pose2d, TypeOf<KeyPointPose2dResult>()}, {PoseType::Pose3d, TypeOf<KeyPointPose3dResult>()},
    {PoseType::HandPose, TypeOf<HandPoseResult>()},     {PoseType::HolisticPose, TypeOf<HolisticPose3DResult>()},
    {PoseType::FaceMesh, TypeOf<FaceMeshResult>()},
};

// Null stands for another class as well as for a result without poses, so the caller simply goes
// on to its next test.
template <class Result>
const Result* WithPoses(const PublicEvent& event) {
  const Result* result = event.As<Result>();
  return result && result->HasPoses() ? result : nullptr;
}

}  // namespace

std::vector<MessageType> TavrinBasePoseBehaviour::RequestedEvents() {
  auto events = TypesOf<PosePresenceResult>();
  for (const auto& [flag, result] : kResultOfPoseType) {
    if (HasFlag(RequestedPoseTypes(), flag)) events.push_back(result);
  }
  return events;
}

void TavrinBasePoseBehaviour::OnPublicEvent(const PublicEvent& event) {
  if (const auto* presence = event.As<PosePresenceResult>()) {
    *validPoseSeen_ = presence->AnyValidPose();
    return OnPosePresenceUpdate(*presence);
  }
  // Presence must be handled above this check: if it were filtered too, nothing could set
  // validPoseSeen_ to true again.
  if (FilterViaPosePresence() && !*validPoseSeen_) return;

  if (const auto* result = WithPoses<KeyPointPose2dResult>(event)) return OnPose2dUpdate(*result);
  if (const auto* result = WithPoses<KeyPointPose3dResult>(event)) return OnPose3dUpdate(*result);
  if (const auto* result = WithPoses<HandPoseResult>(event)) return OnHandPoseUpdate(*result);
  if (const auto* result = WithPoses<HolisticPose3DResult>(event)) return OnHolisticPoseUpdate(*result);
  if (const auto* result = WithPoses<FaceMeshResult>(event)) return OnFaceMeshUpdate(*result);
  if (const auto* result = event.As<SkeletonPose3dResult>()) return OnSkeletonPoseUpdate(*result);
}

}  // namespace orvessa::engine
