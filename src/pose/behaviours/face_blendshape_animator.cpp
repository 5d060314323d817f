/*
 * Each holistic result with a face gives every control a target weight, taken from the vector
 * between two face vertices. Each frame then moves the renderer's weight towards that target,
 * which stays in force until the next face, so the motion goes on between results.
 */
#include "pose/behaviours/face_blendshape_animator.h"

#include "engine/messages/holistic_pose3d_result.h"
#include "platform/render/mesh_renderer.h"

namespace orvessa::pose {

float FaceBlendshapeAnimator::BlendShapeControlInfo::WeightFor(Vector3 delta) const {
  delta = Scale(delta, effectorMultiplier);
  // Clamping each axis before the length is taken drops the axes of the other sign: (0.03, -0.04,
  // 0) counts as 0.04 in `Negative` mode and as 0.03 in `Positive`. The multiplier comes first, so
  // a negative factor swaps the sign that counts.
  if (mode == BlendShapeControlMode::Negative) delta = Min(delta, {});
  if (mode == BlendShapeControlMode::Positive) delta = Max(delta, {});
  const float share = InverseLerp(minDistance, maxDistance, delta.Length());
  // With distances 0.02 to 0.06, a length of 0.03 gives the share 0.25: weight 25, or 75 when
  // inverted.
  return 100 * (invert ? 1 - share : share);
}

std::vector<engine::MessageType> FaceBlendshapeAnimator::RequestedEvents() {
  return engine::TypesOf<engine::HolisticPose3DResult>();
}

void FaceBlendshapeAnimator::OnPublicEvent(const engine::PublicEvent& event) {
  const auto* result = event.As<engine::HolisticPose3DResult>();
  if (!result || !result->HasPoses()) return;
  const auto& face = (*result)[0].FaceLandmarks();
  if (!face) return Log::Debug("FaceBlendshapeAnimator: No face available");

  for (BlendShapeControlInfo& control : controllers) {
    const Vector3 delta = face->GetRawPosition(0, control.vertx2) - face->GetRawPosition(0, control.vertx1);
    Log::Debug("FaceBlendshapeAnimator: delta is: ({:.2f}, {:.2f}, {:.2f})", delta.x, delta.y, delta.z);
    control.targetValue = control.WeightFor(delta);
  }
}

void FaceBlendshapeAnimator::OnFrame() {
  for (const BlendShapeControlInfo& control : controllers) {
    const float weight = Follow(control.renderer->BlendShapeWeight(control.blendShapeIndex), control.targetValue,
                                control.updateSpeed, Time::Delta());
    control.renderer->SetBlendShapeWeight(control.blendShapeIndex, weight);
  }
}

}  // namespace orvessa::pose
