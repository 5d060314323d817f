#include "avatar/holistic/avatar_controller.h"

#include "platform/render/effects/debug_lines.h"

#include <stdexcept>

#include "avatar/rig/pose_rig_utils.h"
#include "engine/messages/holistic_pose3d_result.h"
#include "platform/core/enum_names.h"
#include "platform/core/log.h"

namespace orvessa::avatar {

using L = LandmarkDefinition;
using Limb = BoneStructure::Limb;
using namespace TavrinPoseRigUtils;

void JointDebugView::Draw(const SceneObject& joint) const {
  if (disableDebugView) return;
  const Vector3 at = joint.Position();
  if (jointRadius > 0) DebugLines::WireSphere(at, jointRadius, jointColor);
  if (orientationVizLength <= 0) return;
  const Quaternion rotation = joint.Rotation();
  DebugLines::Ray(at, rotation * Vector3::Forward() * orientationVizLength, {0, 0, 1, 1});
  DebugLines::Ray(at, rotation * Vector3::Up() * orientationVizLength, {0, 1, 0, 1});
  DebugLines::Ray(at, rotation * Vector3::Right() * orientationVizLength, {1, 0, 0, 1});
}

void TavrinAvatarReferenceJoint::OnCreate() {
  const SceneObject& self = Object();
  restingTRS = Matrix4x4::TRS(self.LocalPosition(), self.LocalRotation(), self.LocalScale());
  next.clear();
  const auto following = TavrinEngroveBoneMapping::GetNextBoneInBody(bone);
  for (SceneObject* child : self.ChildList()) {
    const Ref<TavrinAvatarReferenceJoint> joint = child->Find<TavrinAvatarReferenceJoint>();
    if (joint && std::find(following.begin(), following.end(), joint->bone) != following.end()) next.push_back(joint);
  }
}

Ref<SceneObject> TavrinAvatarController::AnimatorGameObject() const {
  return animator ? Ref<SceneObject>(animator->Object()) : Ref<SceneObject>();
}

bool TavrinAvatarController::TryGetBoneTransform(HumanoidBone bone, Ref<SceneObject>& transform) const {
  transform = {};
  if (!animator || static_cast<int>(bone) > static_cast<int>(HumanoidBone::UpperChest)) return false;
  transform = animator->BoneTransform(bone);
  if (!transform && bone == HumanoidBone::UpperChest) transform = animator->BoneTransform(HumanoidBone::Chest);
  if (!transform && bone == HumanoidBone::UpperChest) transform = animator->BoneTransform(HumanoidBone::Spine);
  return static_cast<bool>(transform);
}

Ref<SceneObject> TavrinAvatarController::GetBoneTransform(HumanoidBone bone) const {
  Ref<SceneObject> transform;
  TryGetBoneTransform(bone, transform);
  return transform;
}

namespace {

/// Depth first, parents before children, active objects only.
Ref<SceneObject> FindReferenceJoint(SceneObject& object, HumanoidBone bone) {
  if (!object.IsActive()) return {};
  for (const Ref<TavrinAvatarReferenceJoint>& joint : object.FindAll<TavrinAvatarReferenceJoint>()) {
    if (joint->bone == bone) return object;
  }
  for (SceneObject* child : object.ChildList()) {
    if (Ref<SceneObject> found = FindReferenceJoint(*child, bone)) return found;
  }
  return {};
}

}  // namespace

Ref<SceneObject> TavrinAvatarController::TryGetReferenceJoint(HumanoidBone bone) const {
  return rigs.referenceRig ? FindReferenceJoint(*rigs.referenceRig, bone) : Ref<SceneObject>();
}

const BoneInfo* TavrinAvatarController::TryGetJointInfo(L landmark) const {
  const auto found = jointInfos_.find(landmark);
  return found == jointInfos_.end() ? nullptr : &found->second;
}

Axis TavrinAvatarController::GetNextBoneAxis(Limb limb) const {
  const BoneStructure& b = boneStructure;
  switch (limb) {
    case Limb::Body:
      return b.nextBoneAxis;
    case Limb::LeftArm:
      return b.overrideIndividually ? b.leftArmNextBoneAxis : b.nextBoneAxis;
    case Limb::RightArm:
      return b.overrideIndividually ? b.rightArmNextBoneAxis : b.nextBoneAxis;
    case Limb::LeftLeg:
      return b.overrideIndividually ? b.leftLegNextBoneAxis : b.nextBoneAxis;
    case Limb::RightLeg:
      return b.overrideIndividually ? b.rightLegNextBoneAxis : b.nextBoneAxis;
  }
  throw std::out_of_range("limb");
}

Axis TavrinAvatarController::GetForwardAxis(Limb limb) const {
  const BoneStructure& b = boneStructure;
  switch (limb) {
    case Limb::Body:
      return b.forwardAxis;
    case Limb::LeftArm:
      return b.overrideIndividually ? b.leftArmForwardAxis : b.forwardAxis;
    case Limb::RightArm:
      return b.overrideIndividually ? b.rightArmForwardAxis : b.forwardAxis;
    case Limb::LeftLeg:
      return b.overrideIndividually ? b.leftLegForwardAxis : b.forwardAxis;
    case Limb::RightLeg:
      return b.overrideIndividually ? b.rightLegForwardAxis : b.forwardAxis;
  }
  throw std::out_of_range("limb");
}

Axis TavrinAvatarController::GetNextBoneAxis(HumanoidBone bone) const {
  using enum HumanoidBone;
  if (!boneStructure.overrideIndividually) return boneStructure.nextBoneAxis;
  const int index = static_cast<int>(bone);
  if (bone == LeftUpperLeg || bone == LeftLowerLeg || bone == LeftFoot || bone == LeftToes) {
    return boneStructure.leftLegNextBoneAxis;
  }
  if (bone == RightUpperLeg || bone == RightLowerLeg || bone == RightFoot || bone == RightToes) {
    return boneStructure.rightLegNextBoneAxis;
  }
  if (bone == LeftShoulder || bone == LeftUpperArm || bone == LeftLowerArm || bone == LeftHand ||
      (index >= int(LeftThumbProximal) && index <= int(LeftLittleDistal))) {
    return boneStructure.leftArmNextBoneAxis;
  }
  if (bone == RightShoulder || bone == RightUpperArm || bone == RightLowerArm || bone == RightHand ||
      (index >= int(RightThumbProximal) && index <= int(RightLittleDistal))) {
    return boneStructure.rightArmNextBoneAxis;
  }
  return boneStructure.nextBoneAxis;
}

void TavrinAvatarController::DoOnAwake() {
  if (smoothingConfig.smoothingWindow >= 2) {
    smoothedPose_ = std::make_shared<ScoreBasedSmoothedLandmarksContainer>(smoothingConfig.smoothingWindow,
                                                                           filterConfig.minScoreThreshold);
  }
  if (preProcessors.empty()) preProcessors = Object().FindAll<TavrinAvatarPreProcessor>();
  if (avatarPostProcessors.empty()) avatarPostProcessors = Object().FindAll<TavrinAvatarPostProcessor>();
  MeasureRestPose();
}

void TavrinAvatarController::MeasureRestPose() {
  for (const auto& [landmark, bone] : TavrinEngroveBoneMapping::SDKToEngroveBone()) {
    Ref<SceneObject> transform;
    if (!TryGetBoneTransform(bone, transform)) continue;
    BoneInfo info;
    const auto parent = TavrinEngroveBoneMapping::BoneEdge(bone);
    const Vector3 at = transform->Position();
    if (!parent) {
      Log::Error("Expected an entry for {} in bone edge structure", EnumName(bone));
      info.boneLength = -1;
    } else if (*parent == HumanoidBone::UpperChest) {
      const Ref<SceneObject> chest = GetBoneTransform(HumanoidBone::UpperChest);
      const Vector3 chestAt = chest ? chest->Position() : Vector3{};
      info.boneLength = std::abs(chestAt.x - at.x);
      info.offset = {0, at.y - chestAt.y, 0};
    } else if (*parent == HumanoidBone::Hips) {
      const Ref<SceneObject> hips = animator->BoneTransform(HumanoidBone::Hips);
      const Ref<SceneObject> chest = GetBoneTransform(HumanoidBone::UpperChest);
      const Vector3 hipsAt = hips ? hips->Position() : Vector3{};
      rootYOffset_ = hipsAt.y - at.y;
      info.offset = at - hipsAt;
      neckYOffset_ = (chest ? chest->Position().y : 0) - hipsAt.y;
      info.boneLength = 0;
    } else {
      const Ref<SceneObject> parentTransform = GetBoneTransform(*parent);
      info.boneLength = parentTransform ? Distance(at, parentTransform->Position()) : 0;
    }
    info.initialTRS = Matrix4x4::TRS(transform->LocalPosition(), transform->LocalRotation(), Skeleton::DefaultScale);
    info.transform = transform;
    jointInfos_.insert_or_assign(landmark, info);
  }
}

void TavrinAvatarController::OnFirstFrame() {
  if (!rigs.referenceRig) {
    Log::Error("{}: Reference Rig not setup. Expect more errors.", "orvessa::avatar::TavrinAvatarController");
    return;
  }
  rigs.referenceRig->SetLocalPosition({});
  rigs.referenceRig->SetLocalRotation({});
  bodyKinematics_.Initialize(*this);
  fingerKinematics_.Initialize(*this);
  for (auto& processor : preProcessors) {
    if (processor) processor->Initialize(*this);
  }
  for (auto& processor : avatarPostProcessors) {
    if (processor) processor->Initialize(*this);
  }
  started_ = true;
}

void TavrinAvatarController::OnHolisticPoseUpdate(const engine::HolisticPose3DResult& result) {
  if (!IsActiveAndEnabled() || !result.HasPoses() || !started_) return;
  const engine::HolisticPosePrediction& first = result[0];
  if (first.Score() < filterConfig.minScoreThreshold) return;
  Prediction pose = first.InCoordinates(util::CoordinateSystem::World, *result.Camera());
  for (auto& processor : preProcessors) {
    if (processor) pose = processor->PreProcess(*this, pose);
  }
  if (debugSettings.enable || !pose) return;
  const pose::LandmarksContainer* source = pose.get();
  if (smoothedPose_) {
    smoothedPose_->AddObservation(pose);
    source = smoothedPose_.get();
  }
  Skeleton skeleton;
  if (!EstimateRoot(*source, skeleton)) return;
  bodyKinematics_.UpdateBody(*source, skeleton, *this);
  if (fingerMapping.enableFingerTracking) fingerKinematics_.UpdateFingers(*source, skeleton, *this);
  headKinematics_.UpdateHead(*source, skeleton, *this);
  latest_ = std::move(skeleton);
  bodyMapping.UpdateMapping(*this, *latest_);
  fingerMapping.UpdateMapping(*this, *latest_);
  for (auto& processor : avatarPostProcessors) {
    if (processor) processor->PostProcess(*pose, *latest_, *this);
  }
}

bool TavrinAvatarController::EstimateRoot(const pose::LandmarksContainer& source, Skeleton& skeleton) const {
  const auto lh = source.TryGetPosition(L::LeftHip), rh = source.TryGetPosition(L::RightHip);
  const auto ls = source.TryGetPosition(L::LeftShoulder), rs = source.TryGetPosition(L::RightShoulder);
  if (!lh || !rh || !ls || !rs) return false;
  const Vector3 root = (*lh + *rh) * 0.5f + Vector3{0, -1, 0} * rootYOffset_;
  const Vector3 neck = (*ls + *rs) * 0.5f;
  const Vector3 spine = Normalised(neck - root) * neckYOffset_;
  const Vector3 rootUp = Normalised(Cross(spine, *lh - root));
  const Axis next = boneStructure.nextBoneAxis, forward = boneStructure.forwardAxis;
  const Quaternion rootRotation = Look(spine, rootUp, next, forward);
  const Vector3 neckUp = Normalised(Cross(spine, *ls - neck));
  const Quaternion neckRotation = Look(spine, neckUp, next, forward);
  skeleton.RootTRS = Matrix4x4::TRS(root, rootRotation, Skeleton::DefaultScale);
  skeleton.RootWorldPosition = root;
  skeleton.RootWorldRotation = rootRotation;
  skeleton.RootObservedPosition = root;
  skeleton.NeckTRS =
      Matrix4x4::TRS(rootRotation * spine, rootRotation.Inverse() * neckRotation, Skeleton::DefaultScale);
  skeleton.NeckWorldRotation = neckRotation;
  skeleton.NeckObservedPosition = neck;
  skeleton.RootForward = rootUp;
  skeleton.RootRight = Normalised(*rh - *lh);
  skeleton.RootUp = Cross(skeleton.RootForward, skeleton.RootRight);
  skeleton.NeckForward = neckUp;
  skeleton.NeckRight = Normalised(*rs - *ls);
  skeleton.NeckUp = Cross(skeleton.NeckForward, skeleton.NeckRight);
  return true;
}

}  // namespace orvessa::avatar
