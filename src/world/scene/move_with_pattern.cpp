/*
 * Moves an object through its steps one at a time. PrepareStep records where a step begins and how
 * long it takes, OnFrame eases the object along it after the delay, and NextStep goes on to the
 * following one.
 */
#include "world/scene/move_with_pattern.h"

#include "platform/core/time.h"
#include "platform/scene/scene_object.h"

namespace orvessa::world {

void MoveWithPattern::OnCreate() {
  for (StepInfo& step : steps) {
    // Turns offsets into fixed world positions once, before the object has moved; later steps
    // would otherwise shift with it.
    if (!step.localPosition) step.position += Object().Position();
  }
  PrepareStep(true);
}

Vector3 MoveWithPattern::PositionFor(const StepInfo& step) const {
  return step.localPosition ? Object().LocalPosition() : Object().Position();
}

void MoveWithPattern::PrepareStep(bool skipDelay) {
  if (!HasStep()) return;
  const StepInfo& step = steps[currentIndex];
  stepElapsedTime_ = skipDelay ? step.delay : 0;
  stepOrigin_ = PositionFor(step);
  // A 6 m step at 2 m/s takes 3 s; a time of 0 makes OnFrame go straight on.
  stepTime_ = step.speed > 0 ? Distance(stepOrigin_, step.position) / step.speed : 0;
}

void MoveWithPattern::NextStep() {
  // Without looping, the index stays one past the end, where HasStep fails and OnFrame does
  // nothing.
  if (++currentIndex >= std::ssize(steps) && loop) currentIndex = 0;
  PrepareStep(false);
}

void MoveWithPattern::OnFrame() {
  if (!HasStep()) return;
  stepElapsedTime_ += Time::Delta();
  if (stepTime_ <= 0) return NextStep();
  const StepInfo& step = steps[currentIndex];
  if (stepElapsedTime_ < step.delay) return;
  const float progress = std::min((stepElapsedTime_ - step.delay) / stepTime_, 1.0f);
  // Half a cosine wave, slow at both ends: a progress of 0.25 gives about 0.15, 0.5 gives 0.5 and
  // 1 gives 1.
  const float eased = (1 - std::cos(kPi * progress)) / 2;
  Apply(step, Scale(Lerp(stepOrigin_, step.position, eased) - PositionFor(step), step.stepMultiplier));
  if (eased >= 1) NextStep();
}

void MoveWithPattern::Apply(const StepInfo& step, Vector3 motion) {
  SceneObject& object = Object();
  const Quaternion facing = Quaternion::LookRotation(motion);
  const float turn = Time::Delta() * 5;
  if (step.localPosition) {
    if (!lockInPlace) object.SetLocalPosition(object.LocalPosition() + motion);
    if (lookAtDirection) object.SetLocalRotation(Slerp(object.LocalRotation(), facing, turn));
  } else {
    if (!lockInPlace) object.SetPosition(object.Position() + motion);
    if (lookAtDirection) object.SetRotation(Slerp(object.Rotation(), facing, turn));
  }
}

}  // namespace orvessa::world
