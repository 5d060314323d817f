/*
 * Turns a stream of poses into alternating action and reset calls. Each pose is tested only
 * against the conditions of the phase the detector is in, and the phase flips when they hold, so a
 * posture that is held fires once. One detector flips on the first matching pose, the other after
 * a run of matching results.
 */
#include "pose/behaviours/action_detectors.h"

#include <algorithm>

namespace orvessa::pose {

bool ActionAngleRequirements::HoldsFor(const LandmarksContainer& pose) const {
  const auto first = pose.TryGetOffset(Pair1), second = pose.TryGetOffset(Pair2);
  if (!first || !second) return false;
  const float degrees = orvessa::Angle(first->Normalized(), second->Normalized());
  return GreaterThan ? degrees >= Angle : degrees <= Angle;
}

void JointAnglesActionDetector::OnWorldPose(const LandmarksContainer::Ptr& pose) {
  const auto holds = [&](const ActionAngleRequirements& requirement) { return requirement.HoldsFor(*pose); };
  const bool resetting = NeedsReset;
  const bool reached = resetting && ResetAngles.empty()
                           ? holds(ResetAngle)
                           : std::ranges::all_of(resetting ? ResetAngles : ActionAngles, holds);
  if (!reached) return;
  // A copy, because the callback may replace itself.
  if (const auto callback = resetting ? *onResetDetection_ : *onActionDetection_) callback();
  // Written from the value read at the start, so the callback still runs in the old phase.
  NeedsReset = !resetting;
}

void ActivateOnJointDistanceComponent::OnWorldPose(const LandmarksContainer::Ptr& pose) {
  const auto holds = [&](const ActionCondition& condition) {
    const auto offset = pose->TryGetOffset(condition.pair);
    if (!offset) return true;
    return condition.lessThan ? offset->Length() <= condition.distance : offset->Length() > condition.distance;
  };
  if (!std::ranges::all_of(needsReset_ ? resetConditions : actionConditions, holds)) {
    framesInState_ = 0;
    return;
  }
  // With `framesRequired` 3, the third match in a row flips the phase; 0 and 1 both flip on the
  // first.
  if (++framesInState_ < framesRequired) return;

  framesInState_ = 0;
  needsReset_ = !needsReset_;
  if (needsReset_) {
    OnAction();
  } else {
    OnReset();
  }
}

}  // namespace orvessa::pose
