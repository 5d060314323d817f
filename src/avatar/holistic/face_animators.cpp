/*
 * Turns distances between pairs of face landmarks into blend shape weights. A face from a pose
 * event goes through Process, which stores a target in the rules it can measure, and UpdateMesh
 * then writes the targets to the meshes. OnFrame calls UpdateMesh as well, so eased weights keep
 * moving between events. The single-shape components add their rule to one shared animator on
 * their object and afterwards only switch it on or off.
 */
#include "avatar/holistic/face_animators.h"

#include "engine/messages/face_mesh_result.h"
#include "engine/messages/holistic_pose3d_result.h"
#include "platform/core/enum_names.h"
#include "platform/core/time.h"
#include "pose/containers/poses.h"

namespace orvessa::avatar {

// With a mask of {0, 1, 0} and a range of 0.5 to 0.65, a vector with y = 0.53 gives 0.03 / 0.15 =
// 0.2, so the target is 20, or 80 when inverted. A range of no width acts as a switch at its upper
// end.
float AvatarFaceBlendshapeAnimator::BlendShapeRule::TargetFor(Vector3 v) const {
  v = {v.x * deltaMask.x, v.y * deltaMask.y, v.z * deltaMask.z};
  auto keep = [this](float c) {
    if (mode == BlendShapeControlMode::Negative) return std::min(c, 0.0f);
    if (mode == BlendShapeControlMode::Positive) return std::max(c, 0.0f);
    return c;
  };
  v = {keep(v.x), keep(v.y), keep(v.z)};
  const float span = minMaxDistance.y - minMaxDistance.x;
  const float a =
      span != 0 ? Clamp01((v.Length() - minMaxDistance.x) / span) : (v.Length() >= minMaxDistance.y ? 1 : 0);
  return 100 * (invert ? 1 - a : a);
}

std::vector<engine::MessageType> AvatarFaceBlendshapeAnimator::RequestedEvents() {
  return engine::TypesOf<engine::HolisticPose3DResult, engine::FaceMeshResult>();
}

void AvatarFaceBlendshapeAnimator::OnPublicEvent(const engine::PublicEvent& event) {
  if (const auto* holistic = event.As<engine::HolisticPose3DResult>()) {
    // Set even when the result holds no face: from the first holistic result on, face mesh results
    // are ignored, so the two sources don't alternate.
    holisticPoseSeen_ = true;
    if (holistic->HasPoses() && (*holistic)[0].HasFace() && (*holistic)[0].Face()) Process(*(*holistic)[0].Face());
  } else if (const auto* faces = event.As<engine::FaceMeshResult>()) {
    if (!holisticPoseSeen_ && faces->HasPoses()) Process(*faces->Faces().at(0));
  }
}

void AvatarFaceBlendshapeAnimator::Process(const pose::FacePose& face) {
  const auto model = face.InModelCoordinates();
  const engine::Landmarks& landmarks = model->Landmarks();
  for (BlendShapeRule& rule : rules) {
    Vector3 v;
    if (rule.testing.enableTesting) {
      v = {rule.testing.testDistanceX, rule.testing.testDistanceY, rule.testing.testDistanceZ};
    } else {
      // A face scored too low leaves the rule's last target in place, so the shape holds.
      if (face.Score() < rule.minScoreThreshold) continue;
      v = landmarks.GetTransformedPosition(0, rule.vertexPair.second) -
          landmarks.GetTransformedPosition(0, rule.vertexPair.first);
    }
    rule.currentDistance = v.Length();
    rule.currentTargetValue = rule.TargetFor(v);
  }
  UpdateMesh();
}

void AvatarFaceBlendshapeAnimator::UpdateMesh() {
  for (BlendShapeRule& rule : rules) {
    if (rule.disable || !rule.renderer || rule.blendShapeIndex < 0 ||
        rule.blendShapeIndex >= rule.renderer->BlendShapeCount()) {
      continue;
    }
    float target = rule.currentTargetValue;
    if (rule.updateSpeed > 0) {
      const float now = rule.renderer->BlendShapeWeight(rule.blendShapeIndex);
      // The share is capped at 1 so that a long frame lands on the target, not beyond it. At speed
      // 10 and 0.02 s, a weight of 0 goes 0.2 of the way to 50, which is 10.
      target = now + (target - now) * Clamp01(rule.updateSpeed * Time::Delta());
    }
    rule.renderer->SetBlendShapeWeight(rule.blendShapeIndex, target);
  }
}

void AvatarFaceSingleBlendshapeAnimator::OnCreate() {
  auto& animator = Object().GetOrAdd<AvatarFaceBlendshapeAnimator>();
  AvatarFaceBlendshapeAnimator::BlendShapeRule rule;
  rule.name = GetRuleName();
  rule.renderer = meshRenderer;
  rule.mode = BlendShapeControlMode::Default;
  rule.blendShapeIndex = blendShapeIndex;
  rule.invert = invertBlendShape;
  rule.vertexPair = VertexPair();
  rule.deltaMask = EffectorMultiplier();
  rule.minMaxDistance = MinMaxDistance();
  rule.minScoreThreshold = minScoreThreshold;
  rule.updateSpeed = updateSpeed;
  rule.disable = !IsEnabled();
  // SetDisabled finds the rule by this index, so entries before it must not be removed or
  // reordered.
  ruleIndex_ = static_cast<int>(animator.rules.size());
  animator.rules.push_back(rule);
}

void AvatarFaceSingleBlendshapeAnimator::SetDisabled(bool disabled) {
  const Ref<AvatarFaceBlendshapeAnimator> animator = Object().Find<AvatarFaceBlendshapeAnimator>();
  if (animator && ruleIndex_ >= 0 && ruleIndex_ < static_cast<int>(animator->rules.size())) {
    animator->rules[ruleIndex_].disable = disabled;
  }
}

std::string AvatarEyeAnimator::GetRuleName() const { return "AvatarEyeAnimator - " + EnumName(eye); }

}  // namespace orvessa::avatar
