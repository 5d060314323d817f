/*
 * Computes the head joint from the ears, nose and shoulders and stores it relative to the neck.
 * The skeleton's root and neck must be set before UpdateHead runs. If a needed landmark is
 * missing, no head joint is written.
 */
#include "avatar/kinematics/head_kinematics.h"

#include "avatar/holistic/avatar_controller.h"
#include "avatar/rig/pose_rig_utils.h"
#include "util/geometry/vector_utils.h"

namespace orvessa::avatar {

using namespace TavrinPoseRigUtils;
using L = LandmarkDefinition;

float HeadKinematics::ExtraYaw(Vector3 a, Vector3 b, Vector3 nose) {
  const Vector3 d = Normalised(b - a);
  const Vector3 c = util::VectorUtils::GetClosestPointOnInfiniteLine(nose, a, b);
  const Vector3 s = (a + b) * 0.5f - d * (ReferenceLineLength / 2);
  // Signed along the shoulder line, so that a nose far toward the left shoulder turns the head further left.
  const float t = Clamp01(Dot(c - s, d) / ReferenceLineLength);
  return (t * 180 - 90) * HeadRotationStrengtheningFactor;
}

void HeadKinematics::UpdateHead(const pose::LandmarksContainer& pose, Skeleton& skeleton,
                                const TavrinAvatarController& controller) const {
  if (!controller.trackingConfig.headTracking) return;
  auto left = pose.TryGetPosition(L::LeftEar, MinFacePointThreshold);
  auto right = pose.TryGetPosition(L::RightEar, MinFacePointThreshold);
  const auto a = pose.TryGetPosition(L::LeftShoulder), b = pose.TryGetPosition(L::RightShoulder);
  const auto nose = pose.TryGetPosition(L::Nose);
  if (!left || !right || !a || !b || !nose) return;
  const float m = (left->y + right->y) / 2;
  const Vector3 earMid{(left->x + right->x) / 2, m, (left->z + right->z) / 2};
  // Each ear moves a quarter further from the mean height, so a difference of 0.04 becomes 0.05
  // while the midpoint stays put.
  left->y += (left->y - m) * 0.25f;
  right->y += (right->y - m) * 0.25f;
  const Vector3 up = Cross(*right - *nose, *left - *nose);
  const float yaw = ExtraYaw(*a, *b, *nose);
  const Vector3 face = Quaternion::AngleAxis(yaw, up) * (*nose - earMid);
  const Quaternion head = Look(up, face, controller.boneStructure.nextBoneAxis, controller.boneStructure.forwardAxis);
  // The inverse of root times neck, which brings world values into the neck's axes.
  const Quaternion q = skeleton.NeckRotation().Inverse() * skeleton.RootRotation().Inverse();
  skeleton.Joints.insert_or_assign(
      HumanoidBone::Head,
      Joint(Matrix4x4::TRS(q * (earMid - skeleton.NeckObservedPosition), q * head, Skeleton::DefaultScale), earMid,
            head, q));
}

}  // namespace orvessa::avatar
