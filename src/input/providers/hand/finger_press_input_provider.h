#pragma once

#include <array>

#include "input/providers/hand/finger_press_input_data.h"
#include "input/providers/provider_support.h"

namespace orvessa::input {

/// Debounces one finger.
struct PressTracker {
  bool isPressed = false;
  /// Readings against the state. A flip does not clear it, so a fresh state is undone by a single reading.
  int frames = 0;

  /// A press takes more than `minToPress` readings, a lift at least `minToLift`.
  void UpdateTracker(bool pressed, int minToPress, int minToLift);
};

/// Finds the fingers that are pressed down as on a key: the tip as low as its base knuckle, or the thumb laid across
/// the palm. A hand that shakes or is clenched presses nothing. Answers with its raw data only.
class FingerPressInputProvider : public MotionInputProvider {
 public:
  using FingerPressInputData = input::FingerPressInputData;
  /// From the thumb to the little finger.
  using Trackers = std::array<PressTracker, 5>;

  static constexpr std::string_view LEFTHANDSHAKINGMETRIC = "LeftHandShaking";
  static constexpr std::string_view RIGHTHANDSHAKINGMETRIC = "RightHandShaking";
  static constexpr std::string_view LEFTHANDCLENCHEDMETRIC = "LeftFingersClenched";
  static constexpr std::string_view RIGHTHANDCLENCHEDMETRIC = "RightFingersClenched";

  float thumbPress = 0.04f;  ///< Metres from the middle finger's base knuckle, across the palm.
  float indexPress = 0.04f;  ///< Metres above the finger's base knuckle, like the next three.
  float middlePress = 0.04f;
  float ringPress = 0.04f;
  float littlePress = 0.04f;
  int framesForPress = 3;
  int framesForLift = 5;
  int positionWindowSize = 4;
  LandmarkDefinition screenPositionLandmark = LandmarkDefinition::RightIndexFingerBaseKnuckle;
  /// From and to, in fractions of the screen: the part that moves the pointer across all of it.
  Vector2 HorizontalScreenPositionOffset{0.15f, 0.85f};
  Vector2 VerticalScreenPositionOffset{0.25f, 0.75f};
  float randomHandMovementThreshold = 0.5f;
  float handClenchingThreshold = 0.7f;

  Trackers& GetFrameTracker(engine::Handedness side) { return StateOf(side).trackers; }

  std::vector<engine::MessageType> RequestedEvents() const override;
  void Update() override {}
  void ProcessHandPoseResult(const engine::HandPoseResult& result) override;
  void ProcessMetricsResult(const engine::MotionMetricResult& result) override;

 private:
  using Readings = std::array<bool, 5>;
  struct HandState {
    Trackers trackers;
    float shaking = 0;
    float clenched = 0;
  };

  std::shared_ptr<const InputData> RawData() const override { return inputData_; }
  HandState& StateOf(engine::Handedness side) { return side == engine::Handedness::Left ? left_ : right_; }
  void TrackPointer(const SeenHands& hands, engine::Handedness side);
  /// None when a landmark is missing.
  std::optional<Readings> Read(const pose::HandPose& hand, engine::Handedness side);

  std::shared_ptr<FingerPressInputData> inputData_ = std::make_shared<FingerPressInputData>();
  HandState left_, right_;
};

/// One finger of a main provider, which must be registered under a key of its own, as start, pulse, ongoing and end.
class SpecificFingerPressProvider : public HeldMotionProvider {
 public:
  std::shared_ptr<FingerPressInputProvider> mainProvider;
  bool rightHand = true;
  FingerPressInputData::PressType pressType = FingerPressInputData::PressType::None;

  void Update() override;
  bool GetPulse() const override { return GetStart(); }
};

}  // namespace orvessa::input
