#pragma once

#include "input/providers/hand/finger_pinch_input_data.h"
#include "input/providers/provider_support.h"

namespace orvessa::input {

/// Finds the finger that each hand pinches with, and where the hand points. Answers with its raw data only.
/// A pinch holds while no hand is seen.
class FingerPinchInputProvider : public MotionInputProvider {
 public:
  using FingerPinchInputData = input::FingerPinchInputData;
  using RemapInfo = input::RemapInfo;

  enum class Mode {
    PinchAction,  ///< From the engine's action detector.
    PinchNaive,   ///< From the distances between the finger tips.
    OpenClose,    ///< From the action detector, a closed hand counting as an index pinch.
  };

  static constexpr std::string_view INDEX_FINGER_PINCH_ACTION_STATE = "index_finger_pinch";
  static constexpr std::string_view MIDDLE_FINGER_PINCH_ACTION_STATE = "middle_finger_pinch";
  static constexpr std::string_view RING_FINGER_PINCH_ACTION_STATE = "ring_finger_pinch";
  static constexpr std::string_view LITTLE_FINGER_PINCH_ACTION_STATE = "little_finger_pinch";
  static constexpr std::string_view OPEN_CLOSE_OPEN = "open";
  static constexpr std::string_view OPEN_CLOSE_CLOSED = "closed";

  Mode mode = Mode::PinchAction;
  LandmarkDefinition screenPositionLandmark = LandmarkDefinition::RightIndexFingerBaseKnuckle;
  float minThresholdForPinch = 0.04f;    ///< Metres, depth left out.
  float minThresholdForRelease = 0.07f;  ///< With 0 or less, a pinch ends where it would start.
  /// How often a reading must repeat before it counts.
  int minFramesForPinch = 3;
  int minFramesForUnPinch = 5;
  int positionWindowSize = 4;
  /// Asks for hand results rather than holistic ones.
  bool useHandPoseDirectly = false;
  /// Each hand's `PointerFrame`.
  Vector2 frameOrigin{0.5f, 0.25f};
  Vector2 frameSize{0.5f, 0.5f};
  Vector2 frameOriginLeftHand{0.5f, 0.25f};
  Vector2 frameSizeLeftHand{0.5f, 0.5f};
  RemapInfo screenOutputRemapping;
  float movementSpeed = 10;  ///< Of the smooth pointer, per second.

  std::vector<engine::MessageType> RequestedEvents() const override;
  void Update() override { inputData_->Smooth(movementSpeed); }
  void ProcessHandPoseResult(const engine::HandPoseResult& result) override { ProcessHands(SeenHands(result)); }
  void ProcessHolisticPose3dResult(const engine::HolisticPose3DResult& result) override {
    ProcessHands(SeenHands(result));
  }
  void ProcessActionDetection(const engine::ActionDetection& detection) override;

 private:
  using PinchType = FingerPinchInputData::PinchType;
  struct PreliminaryPinch {
    PinchType finger = PinchType::None;
    int repeats = 0;
  };

  std::shared_ptr<const InputData> RawData() const override { return inputData_; }
  PreliminaryPinch& Preliminary(engine::Handedness side) { return side == engine::Handedness::Left ? left_ : right_; }
  void ProcessHands(const SeenHands& hands);
  /// None when a tip is missing.
  std::optional<PinchType> Read(const pose::HandPose& hand, engine::Handedness side);
  void Report(engine::Handedness side, PinchType finger);
  void Confirm(engine::Handedness side, PinchType finger);

  std::shared_ptr<FingerPinchInputData> inputData_ = std::make_shared<FingerPinchInputData>(3);
  PreliminaryPinch left_, right_;
};

/// One finger of a main provider, which must be registered under a key of its own, as start, pulse, ongoing and end.
class SpecificFingerPinchProvider : public HeldMotionProvider {
 public:
  std::shared_ptr<FingerPinchInputProvider> mainProvider;
  bool rightHand = true;
  FingerPinchInputData::PinchType pinchType = FingerPinchInputData::PinchType::None;

  void Update() override;
  bool GetPulse() const override { return GetStart(); }
};

}  // namespace orvessa::input
