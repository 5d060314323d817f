/*
 * Recognises spread arms and, separately, the flap that gives the pulse. Each evaluation first
 * tracks both arms' elevations, which also feed GetValue, and then tests the spread, so a flap
 * does not require the arms to be spread.
 */
#include "input/providers/body/spread_hands_input_provider.h"

namespace orvessa::input {

using engine::Handedness;

// Any other type, an int or a double included, is ignored.
void SpreadHandsInputProvider::Setup(const std::any& value) {
  if (const float* angle = std::any_cast<float>(&value)) minYAngle = *angle;
}

float SpreadHandsInputProvider::GetValue() const {
  const float above = std::max(right_.angle, left_.angle) - minYAngle;
  // With limits of 45 and 90, an arm at 67.5 gives 0.5. The test for 0 avoids 0 / 0 when both
  // limits are equal.
  return above == 0 ? 0 : Clamp01(above / (maxYAngleForValue - minYAngle));
}

bool SpreadHandsInputProvider::EvaluatePose() {
  UpdatePulse();
  const auto isSpread = [&](Handedness side) { return ArmOpening(side) > minXAngle && ArmElevation(side) > minYAngle; };
  const bool left = isSpread(Handedness::Left), right = isSpread(Handedness::Right);
  return GetOnGoing() ? left || right : left && right;
}

void SpreadHandsInputProvider::UpdatePulse() {
  timeSincePulseUpdate_ += Time::Delta();
  if (timeSincePulseUpdate_ > maxPulseUpdateTime) {
    MeasureFromHere(left_);
    MeasureFromHere(right_);
  }

  // Both arms are tracked before the results are combined; calling them inside the && would skip
  // the right arm whenever the left has not come down.
  const bool leftReleased = TrackArm(left_, ArmElevation(Handedness::Left));
  const bool rightReleased = TrackArm(right_, ArmElevation(Handedness::Right));
  pulse_ = leftReleased && rightReleased;
  if (pulse_) {
    MeasureFromHere(left_);
    MeasureFromHere(right_);
    // The next flap needs a new raise.
    canPulse_ = false;
  }
}

bool SpreadHandsInputProvider::TrackArm(Arm& arm, float angle) {
  arm.angle = angle;
  const float rise = angle - arm.flapFrom;
  // From 40, an arm at 44 has risen by 4, more than the default 3: it charges the flap and moves
  // the reference to 44. Coming down to 34 then releases it. The charge is shared, so one arm's
  // raise is enough.
  if (rise > pulseMinCharge) {
    MeasureFromHere(arm);
    canPulse_ = true;
    return false;
  }
  // Before a charge the reference follows a falling arm, so the raise counts from its lowest
  // point. Once charged it stays put, to measure the descent.
  if (!canPulse_ && rise < 0) MeasureFromHere(arm);
  return canPulse_ && -rise >= pulseAngleChange;
}

void SpreadHandsInputProvider::MeasureFromHere(Arm& arm) {
  arm.flapFrom = arm.angle;
  timeSincePulseUpdate_ = 0;
}

}  // namespace orvessa::input
