/*
 * Turns landmark positions into movement of scene objects. One behaviour keeps the two latest
 * poses and places an object per joint from them, on each pose and again each frame. The other
 * turns hip movement into steps when a pose arrives and walks them off in the physics steps.
 */
#include "pose/rig/joint_positions.h"

#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

namespace orvessa::pose {

void UpdateJoint3D::DoOnAwake() {
  for (const JointUpdateElement& element : JointsElements) joints_[element.Joint] = element.Target;
}

void UpdateJoint3D::OnWorldPose(const LandmarksContainer::Ptr& pose) {
  oldPose_ = std::exchange(newPose_, pose);
  PlaceJoints();
}

void UpdateJoint3D::OnFrame() {
  constexpr Vector3 kCameraPlace{0, 1.8f, 0};
  SceneObject& camera = Camera->Object();
  camera.SetPosition(LerpUnclamped(camera.Position(), kCameraPlace, Time::Delta() * CameraUpdateSpeed));
  PlaceJoints();
}

void UpdateJoint3D::PlaceJoints() {
  if (!newPose_) return;
  for (const auto& [joint, object] : joints_) {
    auto position = newPose_->TryGetPosition(joint);
    if (!position) continue;
    // Limits the move away from the previous pose's position. A gap of 0.05 gives the fraction
    // 0.2, a step of 0.01. Gaps over 1 count as 1, so a jump of 3 moves 0.03.
    if (const auto before = oldPose_ ? oldPose_->TryGetPosition(joint) : std::nullopt) {
      constexpr float kLongestStep = 0.01f;
      const float gap = std::min(Distance(*before, *position), 1.0f);
      position = Lerp(*before, *position, gap < kLongestStep ? 1 : kLongestStep / gap);
    } else if (oldPose_ && ObjectsUpdateSpeed > 0) {
      continue;
    }
    // With the defaults, a joint at height 0.2 and depth 2 goes to height 1.5 and depth 3.
    object->SetPosition({position->x, position->y + LockedBodyYPosition + CameraDistanceFromHands.y,
                         CameraDistanceFromHands.z + MaxCameraDistance - position->z});
  }
}

void TavrinCameraSpacePositioningBehaviour::OnFirstFrame() {
  body_ = Object().Find<Rigidbody>();
  camera_ = Camera::Main();
}

void TavrinCameraSpacePositioningBehaviour::OnWorldPose(const LandmarksContainer::Ptr& pose) {
  const auto hips = pose->TryGetMidpoint({LandmarkDefinition::RightHip, LandmarkDefinition::LeftHip});
  if (!hips) return;
  if (oldPosition_) {
    const Vector3 moved = *hips - *oldPosition_;
    // Returning before oldPosition_ changes is what lets small moves add up: two of 0.02 in one
    // direction pass a threshold of 0.03.
    if (moved.Length() < minStepThreshold) return;
    if (!Approximately(moved, {})) step_ = stepDirection_ = moved;
  }
  oldPosition_ = hips;
}

void TavrinCameraSpacePositioningBehaviour::OnPhysicsStep() {
  // stepDirection_ keeps the whole step while step_ shrinks, so the rise is still known once the
  // step has been walked.
  if (body_ && stepDirection_.y > upThreshold) body_->SetVelocity(body_->Velocity().WithY(0));
  if (step_.Length() < 0.001f) return;

  constexpr float kSharePerStep = 0.4f;
  // Walks 40% of the rest each time: a step of 0.1 moves 0.04, then 0.024.
  const Vector3 walked = step_ * kSharePerStep;
  step_ -= walked;
  const Vector3 move = Scale(walked, TrackingVector);
  const SceneObject& camera = camera_->Object();
  const Vector3 displacement =
      camera.Right().WithY(0) * move.x + camera.Forward().WithY(0) * move.z + Vector3::Up() * move.y;
  Object().Translate(displacement, Space::World);  // A rigid body follows its transform.
}

}  // namespace orvessa::pose
