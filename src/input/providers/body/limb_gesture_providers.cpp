/*
 * Decides from smoothed joint positions whether hands are up or down, arms are forward or crossed,
 * or one leg leads. The base class's Update calls EvaluatePose and stores its answer as the
 * ongoing state; the arm gestures test both sides and let ByMode choose. During EvaluatePose,
 * GetOnGoing still gives the previous answer, which the raised-hand test uses to resist flicker.
 */
#include "input/providers/body/limb_gesture_providers.h"

namespace orvessa::input {
namespace {

using enum engine::LandmarkDefinition;
using engine::Handedness;

bool ByMode(HandsMode mode, bool left, bool right, bool twoHanded) {
  return mode == HandsMode::OneHandedLeft ? left : mode == HandsMode::OneHandedRight ? right : twoHanded;
}

}  // namespace

bool HandsUpInputProvider::IsInCorrectPosition(Handedness side) const {
  const Vector3 shoulder = At(LeftShoulder, side), wrist = At(LeftWrist, side);
  // With the shoulder at y 0.5 and both paddings 0.1, a raised wrist must pass 0.6 to start and,
  // with the flip, stay above 0.4 to continue.
  const float line = shoulder.y + (flipPaddingOnCharge && GetOnGoing() ? -paddingDown : paddingUp);
  return (shoulder.x < 0) == (wrist.x < 0) && (DirectionIsUp() ? wrist.y > line : wrist.y < line);
}

bool HandsUpInputProvider::EvaluatePose() {
  const bool isCharged = GetOnGoing();
  const bool left = IsInCorrectPosition(Handedness::Left), right = IsInCorrectPosition(Handedness::Right);
  const bool inPosition = ByMode(mode, left, right, isCharged ? left || right : left && right);
  // With a minimum of 3, two disagreeing frames keep the old state and the third in a row switches
  // it; one agreeing frame restarts the count.
  if (inPosition != isCharged && ++stateChangeFrames_ < minFramesForChange) return isCharged;
  stateChangeFrames_ = 0;
  return inPosition;
}

bool HandsForwardInputProvider::IsInCorrectPosition(Handedness side) const {
  const auto inRange = [&](float angle) { return minAngle < angle && angle < maxAngle; };
  return inRange(ArmElevation(side)) && inRange(ArmOpening(side));
}

bool HandsForwardInputProvider::EvaluatePose() {
  const bool left = IsInCorrectPosition(Handedness::Left), right = IsInCorrectPosition(Handedness::Right);
  // With `exclusive`, two forward arms satisfy neither one-handed mode.
  return ByMode(mode, left && !(right && exclusive), right && !(left && exclusive), left && right);
}

bool HandCrossingInputProvider::IsAcross(Handedness side) const {
  // The unit vector makes the thresholds independent of arm length.
  const Vector3 forearm = (At(LeftWrist, side) - At(LeftElbow, side)).Normalized();
  return forearm.y > minY && (side == Handedness::Left ? -forearm.x : forearm.x) > minX;
}

bool HandCrossingInputProvider::EvaluatePose() {
  const bool left = IsAcross(Handedness::Left), right = IsAcross(Handedness::Right);
  return ByMode(mode, left, right, left && right);
}

bool LegForwardInputProvider::EvaluatePose() {
  // The hip needs no entry in the constructor's list because the base class measures both hips
  // itself.
  const LandmarkDefinition landmark = joint == Joint::Knee ? LeftKnee : joint == Joint::Ankle ? LeftAnkle : LeftHip;
  const float left = At(landmark, Handedness::Left).z, right = At(landmark, Handedness::Right).z;
  // Stored even when the pose fails, so the value can be negative.
  zDistance_ = side == Side::Left ? left - right : right - left;
  return zDistance_ > minDistance;
}

}  // namespace orvessa::input
