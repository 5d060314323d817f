/*
 * Reads landmarks from the first hand or body of an engine result. The hand metrics request hand
 * events and keep what `Read` makes of a hand, while the body metric requests body poses and fills
 * its windows itself.
 */
#include "missions/metrics/measures/joint_position_metrics.h"

#include "engine/messages/hand_pose_result.h"
#include "engine/messages/key_point_pose3d_result.h"
#include "pose/results/first_pose.h"

namespace orvessa::missions {

pose::LandmarksContainer::Ptr FirstWorldHand(const engine::PublicEvent& event) {
  const auto* hands = event.As<engine::HandPoseResult>();
  return hands ? pose::FirstPose(*hands) : nullptr;
}

std::vector<engine::MessageType> HandEvents() { return engine::TypesOf<engine::HandPoseResult>(); }

std::optional<Plane> TimedPalmPlanePositionMetric::Read(const pose::LandmarksContainer& hand) const {
  using enum engine::LandmarkDefinition;
  const bool right = handedness_ == Handedness::Right;
  const auto indexBase = hand.TryGetPosition(right ? RightIndexFingerBaseKnuckle : LeftIndexFingerBaseKnuckle);
  const auto littleBase = hand.TryGetPosition(right ? RightLittleFingerBaseKnuckle : LeftLittleFingerBaseKnuckle);
  const auto wrist = hand.TryGetPosition(right ? RightWrist : LeftWrist);
  // A plane needs all three points, so a partly seen hand adds nothing to the history.
  if (!indexBase || !littleBase || !wrist) return std::nullopt;
  return Plane::FromPoints(*indexBase, *littleBase, *wrist);
}

std::vector<engine::MessageType> WindowedJointPositionMetric::RequestAdditionalEvents() const {
  return engine::TypesOf<engine::KeyPointPose3dResult>();
}

void WindowedJointPositionMetric::OnEvent(const engine::PublicEvent& event) {
  // Positions that arrive between windows are dropped, not kept for the next one.
  if (!IsWindowOpen() || !event.As<engine::KeyPointPose3dResult>()) return;
  const auto body = pose::FirstWorldPose(event);
  // A missing body or landmark leaves no placeholder, so a window can hold fewer positions than it
  // saw results.
  if (const auto position = body ? body->TryGetPosition(landmark_) : std::nullopt) AppendToWindow(*position);
}

}  // namespace orvessa::missions
