/*
 * Adjusts poses before the avatar is built from them, and the avatar afterwards. In the two
 * pre-processors PreProcess measures the feet or hips and sets a goal, and OnFrame moves toward it
 * by a share of the gap. Floor placement hands the pose back unchanged and lifts a scene object,
 * while the normalization shifts the pose itself. The finger post-processor turns the controller's
 * reference joints at once and keeps no state.
 */
#include "avatar/holistic/processors.h"

#include <algorithm>
#include <limits>

#include "avatar/holistic/avatar_controller.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"

namespace orvessa::avatar {

using L = LandmarkDefinition;

void FloorPlacementAvatarPreProcessor::OnCreate() {
  if (!heightAdjustTransform) heightAdjustTransform = Object();
}

void FloorPlacementAvatarPreProcessor::Initialize(TavrinAvatarController& controller) {
  controller.TryGetBoneTransform(HumanoidBone::LeftFoot, leftFoot_);
  controller.TryGetBoneTransform(HumanoidBone::RightFoot, rightFoot_);
}

Prediction FloorPlacementAvatarPreProcessor::PreProcess(TavrinAvatarController&, Prediction pose) {
  if (!IsActiveAndEnabled() || !heightAdjustTransform) return pose;
  constexpr float kNone = std::numeric_limits<float>::max();
  auto difference = [&](const Ref<SceneObject>& foot) {
    if (!foot) return kNone;
    const Vector3 at = foot->Position();
    // With the default range and ankle height the ray starts 2.16 above the ankle and is 4.16
    // long, so it ends 2 below it. An ankle at 0.05 over a floor at 0 needs a lift of 0 + 0.16 -
    // 0.05 = 0.11.
    const Vector3 origin = at + Vector3{0, ankleGroundHeightAdjustment, 0} + Vector3::Down() * raycastRangeMinMax.x;
    const float length = raycastRangeMinMax.y - raycastRangeMinMax.x + ankleGroundHeightAdjustment;
    const auto hit = Physics::Raycast(origin, Vector3::Down(), length, physicsLayerMask);
    return hit ? hit->point.y + ankleGroundHeightAdjustment - at.y : kNone;
  };
  const float smaller = std::min(difference(leftFoot_), difference(rightFoot_));
  // The smaller lift wins, so the foot that needs less decides. The goal is replaced, not added
  // to, because it is measured anew from the feet's present position.
  if (smaller != kNone && smaller > 0) targetDiff_ = smaller;
  return pose;
}

void FloorPlacementAvatarPreProcessor::OnFrame() {
  if (!(targetDiff_ > 0) || !heightAdjustTransform) return;
  const float step = targetDiff_ * Clamp01(speed * Time::Delta());
  targetDiff_ -= step;
  heightAdjustTransform->SetLocalPosition(heightAdjustTransform->LocalPosition() + Vector3{0, step, 0});
}

Prediction YPositionNormalizationPreProcessor::PreProcess(TavrinAvatarController&, Prediction pose) {
  const auto left = pose->TryGetPosition(L::LeftHip), right = pose->TryGetPosition(L::RightHip);
  if (!left || !right) return pose;
  // Poses without both hips aren't counted. The first pose lands in slot 0 while the other slots
  // are still zero, so the target stays 0 until the ring is full and slot 0 comes round again.
  cnt_ = (cnt_ + 1) % MaxPositions;
  hipPositions_[cnt_] = (left->y + right->y) / 2;
  if (cnt_ == 0) {
    // Sorting a copy keeps the ring in order of arrival, which the overwriting relies on.
    std::array<float, MaxPositions> sorted = hipPositions_;
    std::sort(sorted.begin(), sorted.end());
    targetOffset_ = sorted[static_cast<std::size_t>(MaxPositions * Quantile)];
  }
  return pose->TransformWith(Matrix4x4::Translate({0, -currentOffset_, 0}));
}

void YPositionNormalizationPreProcessor::OnFrame() {
  if (speed <= 0) {
    currentOffset_ = targetOffset_;
  } else {
    currentOffset_ += (targetOffset_ - currentOffset_) * Clamp01(speed * Time::Delta());
  }
}

void FingerOrientationRestrictionPostProcessor::PostProcess(const pose::LandmarksContainer&, const Skeleton&,
                                                            TavrinAvatarController& controller) {
  using namespace HumanBodyBonesExtension;
  const Vector3 axis = util::AxisExtensions::Convert(fingerKnuckleRotationAxis);
  for (const Finger& finger : {LeftIndexFinger, LeftMiddleFinger, LeftRingFinger, LeftLittleFinger, RightIndexFinger,
                               RightMiddleFinger, RightRingFinger, RightLittleFinger}) {
    for (std::size_t k = 1; k < finger.size(); ++k) {
      const Ref<SceneObject> joint = controller.TryGetReferenceJoint(finger[k]);
      if (!joint) continue;
      // Only the size of the turn is kept, and its axis is replaced: 340 degrees becomes 20, and
      // 120 is cut to 100 by the default range.
      float degrees = joint->LocalRotation().ToAngleAxis().degrees;
      if (degrees > 180) degrees = 360 - degrees;  // The same turn, the short way round.
      degrees = Clamp(std::abs(degrees), fingerRestrictionMinMax.x, fingerRestrictionMinMax.y);
      joint->SetLocalRotation(Quaternion::AngleAxis(degrees, axis));
    }
  }
}

}  // namespace orvessa::avatar
