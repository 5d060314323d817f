/*
 * Tracks where the hands point and turns the pointing pose into a held motion. Results move the
 * pointers and set IsPointing; Update smooths the pointers and bridges short pauses, so the
 * ongoing state can outlast the flag.
 */
#include "input/providers/hand/finger_point_input_provider.h"

namespace orvessa::input {

void FingerPointInputProvider::Update() {
  inputData_->Smooth(movementSpeed);

  bool onGoing = inputData_->IsPointing;
  // The pause is granted only to a motion already under way; it cannot start one.
  if (GetOnGoing() && !onGoing) {
    currentEndTimer_ += Time::Delta();
    currentEndTimer_ += Time::Delta();
    onGoing = currentEndTimer_ <= endThresold;
  }
  // Cleared when pointing resumes or the motion has ended, so each pause gets the full allowance.
  if (inputData_->IsPointing || !onGoing) currentEndTimer_ = 0;
  SetOnGoing(onGoing);
}

void FingerPointInputProvider::ProcessHands(const SeenHands& hands) {
  inputData_->EnsureWindowSizeOf(positionWindowSize);
  const float shift = screenPositionLandmark == LandmarkDefinition::RightIndexFingerTip ? xOffset : -xOffset;
  for (engine::Handedness side : kHandSides) {
    if (!hands.Has(side)) continue;
    inputData_->Track(hands, side, screenPositionLandmark, PointerFrame::Centred(yStartOrigin, ySize, shift),
                      screenOutputRemapping);
    TestPointing(*hands.In(util::CoordinateSystem::World, side), side);
  }
}

void FingerPointInputProvider::TestPointing(const pose::HandPose& hand, engine::Handedness side) {
  using enum LandmarkDefinition;
  // Each first joint must be lower than the second, give or take the margin.
  constexpr pose::LandmarkPair kLowerThan[]{{LeftRingFingerTip, LeftRingFingerBaseKnuckle},
                                            {LeftMiddleFingerTip, LeftMiddleFingerBaseKnuckle},
                                            {LeftLittleFingerTip, LeftLittleFingerBaseKnuckle},
                                            {LeftIndexFingerBaseKnuckle, LeftIndexFingerTip}};
  bool pointing = true;
  for (const auto& [lower, higher] : kLowerThan) {
    const auto low = hand.TryGetPosition(pose::SetHandedness(lower, side));
    const auto high = hand.TryGetPosition(pose::SetHandedness(higher, side));
    // An incomplete hand keeps the previous answer. The loop does not stop at the first failed
    // pair, since a later missing joint must still prevent the write.
    if (!low || !high) return;
    // With a margin of 0.02 and a knuckle at 0.04, a curled tip at 0.05 passes and one at 0.07
    // fails.
    pointing = pointing && low->y < high->y + minThresholdForPoint;
  }
  inputData_->IsPointing = pointing;
}

}  // namespace orvessa::input
