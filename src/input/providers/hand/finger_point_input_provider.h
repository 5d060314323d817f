#pragma once

#include "input/providers/hand/hand_pointers.h"
#include "input/providers/provider_support.h"

namespace orvessa::input {

class FingerPointInputData : public SmoothHandPointerData {
 public:
  using SmoothHandPointerData::SmoothHandPointerData;

  /// Of the hand that was looked at last: the right one when both are seen.
  bool IsPointing = false;
};

/// Recognises a hand with the index finger up and the others curled, and tracks where it points. It does not ask for
/// hand results itself: another provider of the level must. Pointing holds while no hand is seen.
class FingerPointInputProvider : public HeldMotionProvider {
 public:
  using FingerPointInputData = input::FingerPointInputData;
  using RemapInfo = input::RemapInfo;

  LandmarkDefinition screenPositionLandmark = LandmarkDefinition::RightIndexFingerBaseKnuckle;
  int positionWindowSize = 4;
  /// The centred `PointerFrame`. The offset is to the right for `RightIndexFingerTip`, else to the left.
  float yStartOrigin = 0.3f;
  float ySize = 0.35f;
  float xOffset = 0;
  RemapInfo screenOutputRemapping;
  float movementSpeed = 10;  ///< Of the smooth pointer, per second.
  /// Metres by which a curled finger's tip may be above its base knuckle. With the default, every hand points.
  float minThresholdForPoint = 2;
  /// Twice the seconds for which pointing may pause without an end.
  float endThresold = 0.5f;

  void Update() override;
  void ProcessHandPoseResult(const engine::HandPoseResult& result) override { ProcessHands(SeenHands(result)); }
  void ProcessHolisticPose3dResult(const engine::HolisticPose3DResult& result) override {
    ProcessHands(SeenHands(result));
  }

 private:
  std::shared_ptr<const InputData> RawData() const override { return inputData_; }
  void ProcessHands(const SeenHands& hands);
  void TestPointing(const pose::HandPose& hand, engine::Handedness side);

  std::shared_ptr<FingerPointInputData> inputData_ = std::make_shared<FingerPointInputData>(3);
  float currentEndTimer_ = 0;
};

}  // namespace orvessa::input
