/*
 * Moves target objects to the player's landmarks, measured from the midpoint of the origin joints.
 * Incoming poses are only sorted by kind and stored. Each frame takes the stored pose of the
 * chosen kind, works out a place for the targets whose joint it has, and sets or eases their local
 * positions.
 */
#include "pose/rig/multi_landmark_controller.h"

#include "engine/messages/holistic_pose_prediction.h"

namespace orvessa::pose {

void MultiLandmarkController::DoOnAwake() {
  // If two targets share a joint, the later one becomes its anchor.
  for (const JointTarget& joint : Targets) anchors_[joint.JointType] = joint.Target;
}

void MultiLandmarkController::OnHolistic3dResultUpdate(PosePtr<engine::HolisticPosePrediction> prediction) {
  holisticPose_ = std::move(prediction);
}

void MultiLandmarkController::OnWorldPose(const LandmarksContainer::Ptr& pose) {
  // The pose's type tells the two kinds apart. A body pose under the minimum score is not stored,
  // so frames go on using the last accepted one.
  const auto* body = dynamic_cast<const BodyPose*>(pose.get());
  if (!body) {
    holisticPose_ = pose;
  } else if (body->Score() < MinPoseScore) {
    Log::Info("AvatarIKController: pose score too low ({})", body->Score());
  } else {
    bodyPose_ = pose;
  }
}

void MultiLandmarkController::OnFrame() {
  const LandmarksContainer::Ptr& pose = UseHolisticPose ? holisticPose_ : bodyPose_;
  const auto origin = pose ? pose->TryGetMidpoint(OriginJoints) : std::nullopt;
  if (!origin) return;

  for (const JointTarget& joint : Targets) {
    const auto position = pose->TryGetPosition(joint.JointType);
    if (!joint.Target || !position) continue;
    Vector3 place = PlaceOf(joint, *position, *origin, *pose);
    if (UpdateSpeed > 0) {
      const Vector3 current = joint.Target->LocalPosition();
      const float gap = Distance(place, current);
      // At a gap of 0.015 and a threshold of 0.03 the speed is halved. A threshold of 0 never
      // reaches the division.
      const float slowing = gap < SmoothThreshold ? gap / SmoothThreshold : 1;
      place = Lerp(current, place, UpdateSpeed * slowing * Time::Delta());
    }
    joint.Target->SetLocalPosition(place);
  }
}

Vector3 MultiLandmarkController::PlaceOf(const JointTarget& joint, Vector3 position, Vector3 origin,
                                         const LandmarksContainer& pose) const {
  Vector3 place = Flipped((position - origin) * Scale, Mirror, FlipZAxis);

  if (LockJointsDistances && joint.Distance > 0) {
    const auto anchorPosition = pose.TryGetPosition(joint.AnchorJoint);
    const auto anchor = anchors_.find(joint.AnchorJoint);
    if (anchorPosition && anchor != anchors_.end() && anchor->second) {
      const Vector3 limb = Flipped((position - *anchorPosition) * Scale, false, FlipZAxis);
      // Reads where the anchor's object is now, so an anchor listed after the joints that hang
      // from it gives them its place from the frame before.
      place = anchor->second->LocalPosition() + limb.Normalized() * joint.Distance * Scale;
    }
  }

  // Clamping comes last, so its bounds hold even where they break the locked distance.
  const auto& [active, min, max] = joint.Clamp;
  if (active.x) place.x = Clamp(place.x, min.x, max.x);
  if (active.y) place.y = Clamp(place.y, min.y, max.y);
  if (active.z) place.z = Clamp(place.z, min.z, max.z);
  return place;
}

}  // namespace orvessa::pose
