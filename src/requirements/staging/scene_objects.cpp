/*
 * Changes scene objects for an objective: MoveToLocation works on each update until its target has
 * arrived, while the others act once at the start, and two of them can undo that at the end.
 */
#include "requirements/staging/scene_objects.h"

#include "platform/animation/animator/animator.h"
#include "platform/animation/feedback_player.h"

namespace orvessa::requirements {

void ToggleObject::OnStart() {
  if (target) target->SetActive(on);
}

void ChangeParentRequirement::OnStart() {
  // Read before the change, as the old parent could not be found afterwards.
  oldParent_ = target->Parent();
  target->SetParent(newParent.Get());
}

void ChangeParentRequirement::OnEnd() {
  if (returnToPreviousOnEnd) target->SetParent(oldParent_.Get());
}

void SnapToObjectRequirement::OnStart() {
  if (!target || !location) return;
  target->SetPosition(location->Position() + offset);
  if (changeRotation) target->SetEulerAngles(rotation);
}

void MoveToLocation::OnUpdate() {
  // At speed 2 and a delta of 0.02, a frame covers 4% of what remains, so the approach slows down.
  // A step above 1 would overshoot, since the blends are unclamped.
  const float step = Time::Delta() * speed;
  if (position) target->SetPosition(LerpUnclamped(target->Position(), location->Position(), step));
  if (rotation) target->SetRotation(SlerpUnclamped(target->Rotation(), location->Rotation(), step));
}

bool MoveToLocation::IsMet() {
  constexpr float kNearEnough = 0.1f, kAlignedEnough = 0.98f;
  if (position && Distance(target->Position(), location->Position()) >= kNearEnough) return false;
  // Only the forward axes are compared, so roll does not count; 0.98 allows about 11 degrees.
  return rotation ? Dot(target->Forward(), location->Forward()) > kAlignedEnough : position;
}

void SetAnimatorBoolParameter::OnStart() { animator->SetBool(AnimationId(parameterName), value); }

void SetAnimatorBoolParameter::OnEnd() {
  // Sets the opposite of value, whatever the parameter was before the start.
  if (reverseOnEnd) animator->SetBool(AnimationId(parameterName), !value);
}

void PlayMMFeedbacksRequirement::OnStart() {
  for (const auto& feedback : feedbacks) {
    if (feedback) feedback->PlayFeedbacks();
  }
}

}  // namespace orvessa::requirements
