/*
 * Requests one of two message types, as the subclass chooses, and reduces each event to the first
 * person's world pose. An event that yields no pose never reaches the subclass.
 */
#include "pose/behaviours/world_pose_behaviour.h"

#include "engine/messages/holistic_pose3d_result.h"
#include "engine/messages/key_point_pose3d_result.h"
#include "pose/results/first_pose.h"

namespace orvessa::pose {

std::vector<engine::MessageType> WorldPoseBehaviour::RequestedEvents() {
  return RequestsHolisticPose() ? engine::TypesOf<engine::HolisticPose3DResult>()
                                : engine::TypesOf<engine::KeyPointPose3dResult>();
}

void WorldPoseBehaviour::OnPublicEvent(const engine::PublicEvent& event) {
  if (const auto pose = FirstWorldPose(event)) OnWorldPose(pose);
}

}  // namespace orvessa::pose
