/*
 * Turns hand pose results into the pressed fingers of each hand. Metric results leave behind how
 * much each hand shakes and clenches; a pose result then reads those values, judges five fingers,
 * debounces them through the hand's trackers and publishes the held ones together with pointer
 * positions. Single-finger providers look up one finger in that shared data during their own
 * update, so they see what the latest pose result left.
 */
#include "input/providers/hand/finger_press_input_provider.h"

#include "engine/messages/hand_pose_result.h"
#include "engine/messages/motion_metric_result.h"
#include "platform/core/errors.h"

namespace orvessa::input {

using engine::Handedness;

// With limits 3 and 5, the fourth pressed reading in a row flips the state at frames 4. If the
// very next reading is unpressed, frames becomes 5 and the finger lifts at once; an agreeing
// reading in between zeroes the count, and a lift then takes five in a row.
void PressTracker::UpdateTracker(bool pressed, int minToPress, int minToLift) {
  frames = pressed == isPressed ? 0 : frames + 1;
  if (pressed != isPressed && (pressed ? frames > minToPress : frames >= minToLift)) isPressed = pressed;
}

std::vector<engine::MessageType> FingerPressInputProvider::RequestedEvents() const {
  return engine::TypesOf<engine::HandPoseResult, engine::MotionMetricResult>();
}

// Stores the scores that Read later compares with its thresholds. A metric absent from the result
// keeps its old value in force.
void FingerPressInputProvider::ProcessMetricsResult(const engine::MotionMetricResult& result) {
  for (const engine::MotionMetricScore& score : result.MotionMetricScores()) {
    const std::string& metric = score.MetricType();
    if (metric == LEFTHANDSHAKINGMETRIC) left_.shaking = score.AggregatedFeatures();
    if (metric == RIGHTHANDSHAKINGMETRIC) right_.shaking = score.AggregatedFeatures();
    if (metric == LEFTHANDCLENCHEDMETRIC) left_.clenched = score.AggregatedFeatures();
    if (metric == RIGHTHANDCLENCHEDMETRIC) right_.clenched = score.AggregatedFeatures();
  }
}

void FingerPressInputProvider::ProcessHandPoseResult(const engine::HandPoseResult& result) {
  inputData_->EnsureWindowSizeOf(positionWindowSize);
  inputData_->Reset();
  const SeenHands hands(result);
  for (Handedness side : kHandSides) {
    // A hand out of view reads as five lifted fingers, so held presses end after framesForLift
    // results. A hand in view with a missing landmark gives no readings, which freezes its
    // trackers and keeps held fingers reported.
    std::optional readings = Readings{};
    if (hands.Has(side)) {
      TrackPointer(hands, side);
      readings = Read(*hands.In(util::CoordinateSystem::World, side), side);
    }

    Trackers& trackers = GetFrameTracker(side);
    auto& presses = side == Handedness::Left ? inputData_->LeftHandPresses : inputData_->RightHandPresses;
    for (std::size_t finger = 0; finger < trackers.size(); ++finger) {
      if (readings) trackers[finger].UpdateTracker((*readings)[finger], framesForPress, framesForLift);
      // Reports the debounced state, not the raw reading. Index 0, the thumb, becomes press value
      // 1.
      if (trackers[finger].isPressed) presses.push_back(FingerPressInputData::PressType(finger + 1));
    }
  }
}

void FingerPressInputProvider::TrackPointer(const SeenHands& hands, Handedness side) {
  const LandmarkDefinition landmark = pose::SetHandedness(screenPositionLandmark, side);
  if (const auto pixel = hands.In(util::CoordinateSystem::Screen, side)->TryGetPosition(landmark)) {
    // Each offset holds one axis's start and end, while the frame wants an origin and a size: the
    // defaults give (0.15, 0.25) and (0.7, 0.5). Map returns z 0, so the landmark's own depth is
    // put back before averaging.
    const Vector2 from{HorizontalScreenPositionOffset.x, VerticalScreenPositionOffset.x};
    const Vector2 to{HorizontalScreenPositionOffset.y, VerticalScreenPositionOffset.y};
    inputData_->History(side).screen.Ingest(PointerFrame{from, to - from}.Map(*pixel).WithZ(pixel->z));
  }
  if (const auto position = hands.In(util::CoordinateSystem::World, side)->TryGetPosition(landmark)) {
    inputData_->History(side).world.Ingest(*position);
  }
}

std::optional<FingerPressInputProvider::Readings> FingerPressInputProvider::Read(const pose::HandPose& hand,
                                                                                 Handedness side) {
  using enum LandmarkDefinition;
  bool complete = true;
  const auto fromWrist = [&](LandmarkDefinition landmark) {
    const auto offset = hand.TryGetOffset({pose::SetHandedness(LeftWrist, side), pose::SetHandedness(landmark, side)});
    // A missing landmark yields a zero offset here, so the lookups can run on and one test
    // afterwards discards them all.
    complete = complete && offset;
    return offset.value_or(Vector3{});
  };
  const Vector3 thumbTip = fromWrist(LeftThumbTip);
  const std::array tips{fromWrist(LeftIndexFingerTip), fromWrist(LeftMiddleFingerTip), fromWrist(LeftRingFingerTip),
                        fromWrist(LeftLittleFingerTip)};
  const std::array bases{fromWrist(LeftIndexFingerBaseKnuckle), fromWrist(LeftMiddleFingerBaseKnuckle),
                         fromWrist(LeftRingFingerBaseKnuckle), fromWrist(LeftLittleFingerBaseKnuckle)};
  // Comes before the shaking test because the outcomes differ: an incomplete hand holds its
  // presses, a shaking or clenched one lets them go.
  if (!complete) return std::nullopt;
  if (StateOf(side).shaking > randomHandMovementThreshold || StateOf(side).clenched > handClenchingThreshold) {
    return Readings{};
  }

  Vector3 up = bases[1].Normalized();
  const Vector3 knuckleLine = (bases[2] - bases[0]).Normalized();
  // The double cross product leaves the part of the knuckle line at right angles to up, with its
  // sign reversed. The thumb test takes an absolute difference, so the sign does not matter.
  Vector3 across = Cross(up, Cross(up, knuckleLine).Normalized());
  if (up == Vector3{} || knuckleLine == Vector3{}) {
    up = Vector3::Up();
    across = Vector3::Right();
  }

  Readings readings{std::abs(Dot(bases[1], across) - Dot(thumbTip, across)) <= thumbPress};
  const std::array heights{indexPress, middlePress, ringPress, littlePress};
  // With a base knuckle 0.09 along up and a limit of 0.04, a tip at 0.12 is pressed and one at
  // 0.14 is not.
  for (std::size_t i = 0; i < heights.size(); ++i) readings[i + 1] = Dot(tips[i], up) <= Dot(bases[i], up) + heights[i];
  return readings;
}

void SpecificFingerPressProvider::Update() {
  if (!mainProvider) throw MissingReferenceError("SpecificFingerPressProvider has no mainProvider");
  const Handedness side = rightHand ? Handedness::Right : Handedness::Left;
  SetOnGoing(mainProvider->GetRaw<FingerPressInputData>()->IsPressed(side, pressType));
}

}  // namespace orvessa::input
