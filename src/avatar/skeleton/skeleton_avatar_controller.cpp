/*
 * Turns skeleton pose results into a root position and one local rotation for each avatar bone,
 * then writes them to the bones over the following frames. Handle picks a skeleton, makes sure of
 * the bind poses, updates the contact indicators and has ComputeState store the new pose; Apply,
 * called from OnLateFrame, eases the bones toward that stored pose. The order matters, because the
 * steps after EnsureBindPoses dereference the metadata and both bind poses unchecked. A second
 * class switches the objects of a list on in turn by game time.
 */
#include "avatar/skeleton/skeleton_avatar_controller.h"

#include <cmath>

#include "engine/geometry/rotation_helpers.h"
#include "engine/geometry/transform_utils.h"
#include "engine/messages/device_camera.h"
#include "engine/messages/skeleton_pose3d_result.h"
#include "platform/core/enum_names.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/scene/scene.h"

namespace orvessa::avatar {

using enum HumanoidBone;

std::vector<engine::MessageType> TavrinSkeletonAvatarController::RequestedEvents() {
  return engine::TypesOf<engine::SkeletonPose3dResult>();
}

// A bone the figure lacks gets no entry, and entries already in the map stay, so OnFirstFrame
// clears it beforehand.
void TavrinSkeletonAvatarController::ExtractPrerotations(const Humanoid& animator,
                                                         std::map<HumanoidBone, Quaternion>& map) {
  for (int index = 0; index < kHumanoidBoneCount; ++index) {
    const auto bone = static_cast<HumanoidBone>(index);
    if (const Ref<SceneObject> transform = animator.BoneTransform(bone)) map[bone] = transform->LocalRotation();
  }
}

// Reads the local rotations before Apply has turned a bone, since Apply puts each new rotation on
// top of them; read later, they would already contain a pose. Without a Humanoid, animator_ stays
// empty and Handle drops the results.
void TavrinSkeletonAvatarController::OnFirstFrame() {
  animator_ = Object().Find<Humanoid>();
  targetPrerotations_.clear();
  if (animator_) ExtractPrerotations(*animator_, targetPrerotations_);
}

void TavrinSkeletonAvatarController::OnSkeletonPoseUpdate(const engine::SkeletonPose3dResult& result) {
  Handle(result);
}

void TavrinSkeletonAvatarController::Handle(const engine::SkeletonPose3dResult& result) {
  if (result.Skeletons().empty() || !animator_) return;
  const engine::Skeleton* chosen = nullptr;
  for (const engine::Skeleton& skeleton : result.Skeletons()) {
    if (skeletonLabel < 0 || skeleton.Label() == skeletonLabel) {
      chosen = &skeleton;
      break;
    }
  }
  // A skeleton equal to the last one is dropped before the timestamps move, so the gap that Apply
  // eases over stays the time between two different poses.
  if (!chosen || (currentSkeleton_ && *chosen == *currentSkeleton_)) return;
  if (!EnsureBindPoses(*result.SkeletonModelMetadata())) return;
  currentSkeleton_ = *chosen;
  // On the first result previousTimestamp_ stays 0, so a current time above 1/15 makes Apply set
  // the pose at once instead of easing into it.
  if (currentSkeletonPoseResult_) previousTimestamp_ = currentSkeletonPoseResult_->Timestamp();
  currentTimestamp_ = result.Timestamp();
  currentSkeletonPoseResult_ = engine::Retain(result);
  UpdateContactIndicators(*currentSkeleton_);
  ComputeState(*result.Camera(), *currentSkeleton_, result.Timestamp());
  if (!IsActiveAndEnabled() && hasState_) Apply(previousTimestamp_, currentTimestamp_);
}

bool TavrinSkeletonAvatarController::EnsureBindPoses(const engine::SkeletonModelMetadata& metadata) {
  if (!sourceSkeletonMetadata_ || !(metadata == *sourceSkeletonMetadata_)) {
    sourceSkeletonMetadata_ = metadata;
    sourceBindPose_.reset();
    // The new metadata is already stored here, so this one result is abandoned and the next with
    // the same metadata skips the block, rebuilds the source and goes on with the old target.
    if (targetBindPose_) {
      Log::Error(
          "Cannot recreate target bind pose, as T-Pose cannot be guaranteed with previously used character "
          "Transform.");
      return false;
    }
  }
  if (!sourceBindPose_) sourceBindPose_ = SkeletonBindPose::CreateFrom(*sourceSkeletonMetadata_);
  if (!sourceBindPose_) return false;
  // Built once, from the avatar as it stands at the first usable result; from then on Apply moves
  // the bones, and the T-pose is gone.
  if (!targetBindPose_) targetBindPose_ = SkeletonBindPose::CreateFrom(*animator_);
  return true;
}

void TavrinSkeletonAvatarController::ClearIndicators() {
  for (auto& [bone, indicator] : contactIndicators_) {
    if (indicator) indicator->Destroy();
  }
  contactIndicators_.clear();
}

void TavrinSkeletonAvatarController::UpdateContactIndicators(const engine::Skeleton& skeleton) {
  if (!contactIndicatorPrefab) return;
  const auto& indices = sourceSkeletonMetadata_->ContactJointIndices();
  const auto& thresholds = sourceSkeletonMetadata_->ContactJointsThresholds();
  const auto& scores = skeleton.ContactScores();
  // The three lists are read in parallel by k, so with unequal lengths no score can be matched to
  // its joint, and the indicators are all removed.
  if (scores.size() != indices.size() || thresholds.size() != indices.size()) {
    ClearIndicators();
    return;
  }
  for (std::size_t k = 0; k < indices.size(); ++k) {
    const int joint = indices[k];
    if (joint < 0 || joint >= static_cast<int>(sourceBindPose_->bones.size())) {
      Log::Warn("A contact names joint {}, which the skeleton does not have", joint);
      continue;
    }
    const HumanoidBone bone = sourceBindPose_->bones[joint];
    const Ref<SceneObject> transform = animator_->BoneTransform(bone);
    if (!transform) continue;  // A joint without a bone shows no contact.
    auto found = contactIndicators_.find(bone);
    // Strictly above: a score of 0.5 against a threshold of 0.5 counts as no contact. An indicator
    // that exists is kept, and one destroyed from elsewhere is made anew.
    if (scores[k] > thresholds[k]) {
      if (found == contactIndicators_.end() || !found->second) {
        contactIndicators_[bone] = Instantiate(contactIndicatorPrefab, transform.Get());
      }
    } else if (found != contactIndicators_.end()) {
      if (found->second) found->second->Destroy();
      contactIndicators_.erase(found);
    }
  }
}

// Every early return leaves the last stored pose and hasState_ as they were, so Apply goes on with
// the older pose.
void TavrinSkeletonAvatarController::ComputeState(const engine::DeviceCamera& camera, const engine::Skeleton& skeleton,
                                                  double timestamp) {
  Matrix4x4 c;
  if (coordinateSystem == util::CoordinateSystem::World) {
    // Takes the camera's pose if it is a valid transform, otherwise the inverse of its view
    // matrix.
    const Matrix4x4 pose = camera.CameraPose()->ToMatrix4x4();
    c = (pose.IsValidTRS() ? pose : camera.ViewMatrix()->ToMatrix4x4().Inverse()) *
        engine::TransformUtils::FlipZTransform;
  } else if (coordinateSystem == util::CoordinateSystem::Camera) {
    const int degrees = engine::RotationHelpers::ToDegrees(camera.ImageToScreenRotation(Device::GetOrientation()));
    c = Matrix4x4::Rotate(Quaternion::AngleAxis(-static_cast<float>(degrees), Vector3::Forward()));
  } else {
    Log::Warn("TavrinSkeletonAvatarController does not support {}.", EnumName(coordinateSystem));
    return;
  }

  const auto& quaternions = skeleton.Quaternions();
  const std::size_t joints = sourceBindPose_->globalRotations.size();
  // The rotations lie flat, four numbers a joint: 34 joints need at least 136.
  if (quaternions.size() < 4 * joints) {
    Log::Error("A skeleton has {} rotations for {} joints", quaternions.size() / 4, joints);
    return;
  }

  // The root: the engine's thigh scaled to the avatar's.
  float scale = 1;
  if (rootPositionRetargetingMode == RootPositionRetargetingMode::ManualScaleFactor) {
    scale = rootPositionManualScaleFactor;
  } else if (rootPositionRetargetingMode == RootPositionRetargetingMode::AutoScale) {
    const auto& toIndex = sourceSkeletonMetadata_->LandmarkToIndex();
    const auto knee = toIndex.find(engine::LandmarkDefinition::LeftKnee);
    const Ref<SceneObject> thigh = animator_->BoneTransform(LeftLowerLeg);
    const auto& offsets = skeleton.BoneOffsets();
    // The knee's offset from its parent joint is the engine's thigh. Offsets lie flat, three a
    // joint, so joint 5 uses entries 15 to 17 and needs a size of 18. If a check fails, the scale
    // stays 1.
    if (knee != toIndex.end() && knee->second >= 0 && thigh && offsets.size() >= 3 * std::size_t(knee->second) + 3) {
      const std::size_t j = 3 * std::size_t(knee->second);
      const float engineThigh = Vector3{offsets[j], offsets[j + 1], offsets[j + 2]}.Length();
      // An avatar thigh of 0.4 against an engine thigh of 0.5 gives 0.8. A length near zero is
      // left out, as dividing by it would throw the root far away.
      if (engineThigh > 1e-6f && std::isfinite(engineThigh)) scale = thigh->LocalPosition().Length() / engineThigh;
    }
  }
  const Vector3 raw = skeleton.RootPosition()->XYZ();
  // The w of 0 drops the translation of c, so the root is turned by the camera but not moved by
  // its position.
  const Vector4 turned = c * Vector4{raw.x * scale, raw.y * scale, -raw.z * scale, 0};
  Vector3 root{turned.x, turned.y, turned.z};
  // Holds the last good root, so that one bad result does not put the hips at a position that is
  // not finite.
  if (!IsFinite(root)) root = currentRootPosition_;

  // The frame: the engine's rotations in the app's hand, the root turned into the scene, then onto the avatar.
  std::vector<Quaternion> source(joints);
  for (std::size_t i = 0; i < joints; ++i) {
    Quaternion q{quaternions[4 * i], quaternions[4 * i + 1], quaternions[4 * i + 2], quaternions[4 * i + 3]};
    const float length = std::sqrt(Dot(q, q));
    if (!std::isfinite(length)) {
      Log::Error("A skeleton's rotation of joint {} is not finite", i);
      q = {};
    } else {
      // Scaled to unit length: (0, 0, 0, 2) becomes (0, 0, 0, 1). A length of zero cannot be
      // divided by and gives the default quaternion.
      q = length > 0 ? Quaternion{q.x / length, q.y / length, q.z / length, q.w / length} : Quaternion{};
    }
    source[i] = Retargeting::ConvertAnimationQuaternionSDKToEngrove(q);
  }
  if (!source.empty()) {
    // The root alone is turned, since the other rotations are relative to their parents and follow
    // it. The half turn about the up axis comes first, then the camera's rotation.
    source[0] = engine::TransformUtils::ExtractRotation(c) * (Quaternion::AngleAxis(180, Vector3::Up()) * source[0]);
  }
  if (enableUntwistSpineFilter) SkeletonSpineUntwister::UntwistSpine(*sourceBindPose_, source, Vector3::Up());
  // One entry for each target bone, in the same order; -1 marks a bone the source does not have,
  // and the first matching joint wins.
  std::vector<int> targetToSource;
  for (HumanoidBone bone : targetBindPose_->bones) {
    int found = -1;
    for (std::size_t s = 0; s < sourceBindPose_->bones.size() && s < joints; ++s) {
      if (sourceBindPose_->bones[s] == bone) {
        found = static_cast<int>(s);
        break;
      }
    }
    targetToSource.push_back(found);
  }
  std::vector<Quaternion> frame =
      Retargeting::RetargetAnimationFrame(*sourceBindPose_, source, targetToSource, *targetBindPose_);
  // The filter is made from the settings at its first use; later changes to them reach it only
  // after OnValidate has dropped it.
  if (enableOneEuroFilter) {
    if (!skeletonOneEuroFilter_) {
      skeletonOneEuroFilter_ = std::make_unique<SkeletonOneEuroFilter>(
          *targetBindPose_, positionMinCutoff, positionBeta, positionDeltaCutoff, rotationMinCutoff, rotationBeta,
          rotationDeltaCutoff);
    }
    skeletonOneEuroFilter_->Filter(timestamp, root, frame);
  }
  currentAnimationFrame_ = std::move(frame);
  currentRootPosition_ = root;
  hasState_ = true;
}

void TavrinSkeletonAvatarController::OnLateFrame() {
  if (hasState_) Apply(previousTimestamp_, currentTimestamp_);
}

// Moves the bones part of the way on each call. With results 1/30 s apart and frames of 1/60 s,
// the ratio is 2 and the blend 0.5: the first frame covers half the way, the second half of the
// rest.
void TavrinSkeletonAvatarController::Apply(double previousTime, double currentTime) {
  float blend = 1;
  if (enableFrameInterpolation) {
    double gap = currentTime - previousTime;
    // After a pause longer than 1/15 s the gap counts as 0, which makes the blend 1, so the avatar
    // takes the new pose at once.
    if (gap > 1.0 / 15) gap = 0;
    const double frame = Time::Delta();
    const double ratio = frame > 0 ? gap / frame : 0;
    blend = ratio == 0 ? 1 : static_cast<float>(1 / ratio);
  }
  for (std::size_t i = 0; i < targetBindPose_->bones.size() && i < currentAnimationFrame_.size(); ++i) {
    const HumanoidBone bone = targetBindPose_->bones[i];
    const Ref<SceneObject> transform = animator_->BoneTransform(bone);
    if (!transform) continue;
    const Quaternion target = targetPrerotations_[bone] * currentAnimationFrame_[i];
    transform->SetLocalRotation(Slerp(transform->LocalRotation(), target, blend));
  }
  if (const Ref<SceneObject> hips = animator_->BoneTransform(Hips)) {
    // A frame longer than the gap gives a blend above 1, such as 2 for 1/30 s over 1/60 s; the
    // clamp keeps the hips from overshooting.
    hips->SetLocalPosition(Lerp(hips->LocalPosition(), currentRootPosition_, Clamp01(blend)));
  }
}

void TavrinSkeletonAvatarController::OnValidate() {
  // The filter goes too, because it was built with the old cutoffs; ComputeState makes another
  // when it next needs one.
  sourceBindPose_.reset();
  skeletonOneEuroFilter_.reset();
  if (sourceSkeletonMetadata_) {
    sourceBindPose_ = SkeletonBindPose::CreateFrom(*sourceSkeletonMetadata_);
    if (currentSkeletonPoseResult_) Handle(*currentSkeletonPoseResult_);
  }
}

void ObjectCycler::OnFirstFrame() {
  if (objects.empty()) {
    for (const Ref<TavrinSkeletonAvatarController>& avatar : Scene::FindAll<TavrinSkeletonAvatarController>()) {
      objects.push_back(avatar->Object());
    }
  }
  lastSwitch = Time::Game();
}

void ObjectCycler::OnFrame() {
  const double now = Time::Game();
  // Nothing is switched until the first duration has passed, so until then the objects stay as the
  // scene has them. The index then moves from 0 to 1 and wraps: with three objects, 2 is followed
  // by 0.
  if (objects.empty() || !(lastSwitch + duration < now)) return;
  idx = (idx + 1) % static_cast<int>(objects.size());
  lastSwitch = now;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // An empty reference is skipped but keeps its turn, during which no object is shown.
    if (objects[i]) objects[i]->SetActive(static_cast<int>(i) == idx);
  }
}

}  // namespace orvessa::avatar
