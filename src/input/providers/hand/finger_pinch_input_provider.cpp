/*
 * Finds each hand's pinching finger and keeps its pointer up to date. Outside PinchNaive, the
 * action detector's state changes go straight to Confirm; in PinchNaive, Read measures the finger
 * tips and Report waits for repeated readings before confirming. Both paths end in the shared
 * data, from which SpecificFingerPinchProvider makes a held motion for one finger.
 */
#include "input/providers/hand/finger_pinch_input_provider.h"

#include <algorithm>

#include "engine/messages/action_detection.h"
#include "engine/messages/hand_pose_result.h"
#include "engine/messages/holistic_pose3d_result.h"
#include "platform/core/errors.h"

namespace orvessa::input {

using engine::Handedness;

std::vector<engine::MessageType> FingerPinchInputProvider::RequestedEvents() const {
  const engine::MessageType hands =
      useHandPoseDirectly ? engine::TypeOf<engine::HandPoseResult>() : engine::TypeOf<engine::HolisticPose3DResult>();
  // Hand results are requested in every mode because the pointers depend on them.
  if (mode == Mode::PinchNaive) return {hands};
  return {engine::TypeOf<engine::ActionDetection>(), hands};
}

void FingerPinchInputProvider::ProcessActionDetection(const engine::ActionDetection& detection) {
  const Handedness side = detection.Handedness();
  // Only changes of state arrive here, so a pinch lasts until the next one. Sides outside
  // `kHandSides` are dropped because Confirm would write them to the right hand.
  if (mode == Mode::PinchNaive || !detection.StateChange() || std::ranges::count(kHandSides, side) == 0) return;

  const std::string& state = detection.StateChange()->CurrentActionState();
  // A state that matches no pinch, such as `OPEN_CLOSE_OPEN`, releases the hand.
  PinchType finger = PinchType::None;
  if (state == OPEN_CLOSE_CLOSED || state == INDEX_FINGER_PINCH_ACTION_STATE) finger = PinchType::Index;
  if (state == MIDDLE_FINGER_PINCH_ACTION_STATE) finger = PinchType::Middle;
  if (state == RING_FINGER_PINCH_ACTION_STATE) finger = PinchType::Ring;
  if (state == LITTLE_FINGER_PINCH_ACTION_STATE) finger = PinchType::Little;
  Confirm(side, finger);
}

void FingerPinchInputProvider::ProcessHands(const SeenHands& hands) {
  inputData_->EnsureWindowSizeOf(positionWindowSize);
  // Without poses, the pinches and their repeat counts stay frozen. When only one hand is missing,
  // PinchNaive reports None for it below, so its pinch ends after enough results.
  if (!hands.hasPoses) return;
  for (Handedness side : kHandSides) {
    if (hands.Has(side)) {
      const PointerFrame frame = side == Handedness::Left ? PointerFrame{frameOriginLeftHand, frameSizeLeftHand}
                                                          : PointerFrame{frameOrigin, frameSize};
      inputData_->Track(hands, side, screenPositionLandmark, frame, screenOutputRemapping);
    }
    if (mode != Mode::PinchNaive) continue;
    const auto finger = hands.Has(side) ? Read(*hands.In(util::CoordinateSystem::World, side), side) : PinchType::None;
    // Tests whether there is a reading, not whether there is a pinch: None is still reported,
    // while a missing tip leaves the count untouched.
    if (finger) Report(side, *finger);
  }
}

std::optional<FingerPinchInputData::PinchType> FingerPinchInputProvider::Read(const pose::HandPose& hand,
                                                                              Handedness side) {
  using enum LandmarkDefinition;
  constexpr std::array kTips{LeftIndexFingerTip, LeftMiddleFingerTip, LeftRingFingerTip, LeftLittleFingerTip};
  std::array<float, kTips.size()> distances;
  for (std::size_t i = 0; i < kTips.size(); ++i) {
    const auto gap = hand.TryGetOffset({pose::SetHandedness(LeftThumbTip, side), pose::SetHandedness(kTips[i], side)});
    if (!gap) return std::nullopt;
    distances[i] = gap->XY().Length();
  }

  // A held finger is judged alone and by the wider threshold: with the defaults, a gap of 0.05
  // keeps a pinch but cannot start one. Changing fingers therefore passes through None.
  const PinchType held = Preliminary(side).finger;
  if (minThresholdForRelease > 0 && held != PinchType::None) {
    return distances[int(held) - 1] > minThresholdForRelease ? PinchType::None : held;
  }
  const auto nearest = std::ranges::min_element(distances);
  // Gaps of 0.06, 0.03, 0.05 and 0.09 have their minimum at index 1, which gives PinchType 2,
  // Middle.
  return *nearest < minThresholdForPinch ? PinchType(1 + (nearest - distances.begin())) : PinchType::None;
}

void FingerPinchInputProvider::Report(Handedness side, PinchType finger) {
  PreliminaryPinch& pinch = Preliminary(side);
  // A new finger starts at 0 repeats, so a minimum of 3 confirms it on the fourth equal reading.
  // Any different reading starts over.
  pinch = {finger, finger == pinch.finger ? pinch.repeats + 1 : 0};
  if (pinch.repeats >= (finger == PinchType::None ? minFramesForUnPinch : minFramesForPinch)) Confirm(side, finger);
}

void FingerPinchInputProvider::Confirm(Handedness side, PinchType finger) {
  (side == Handedness::Left ? inputData_->LeftHandPinch : inputData_->RightHandPinch) = finger;
}

void SpecificFingerPinchProvider::Update() {
  if (!mainProvider) throw MissingReferenceError("SpecificFingerPinchProvider has no mainProvider");
  const auto data = mainProvider->GetRaw<FingerPinchInputData>();
  // The pinch is confirmed while results are processed, not in the main provider's Update, so the
  // order of the two updates does not matter. With `pinchType` None, the motion is on while the
  // hand pinches nothing.
  SetOnGoing((rightHand ? data->RightHandPinch : data->LeftHandPinch) == pinchType);
}

}  // namespace orvessa::input
