#pragma once

#include "input/providers/provider_support.h"
#include "input/providers/screen_pointer.h"

namespace orvessa::input {

/// Where a landmark points, in screen pixels with z 0.
struct BodyPartPositionInputData : MotionInputProvider::InputData {
  explicit BodyPartPositionInputData(int windowSize = 1) : history(windowSize) {}

  /// Another size loses the history.
  void EnsureWindowSizeOf(int size) { history.EnsureWindowSizeOf(size); }

  Vector3 BodyPartRawScreenPos;
  Vector3 BodyPartSmoothScreenPos;
  PointerHistory history;
};

/// Makes a pointer of one landmark of the body. Answers with its raw data.
class BodyPartPositionInputProvider : public MotionInputProvider {
 public:
  using BodyPartPositionInputData = input::BodyPartPositionInputData;
  using RemapInfo = input::RemapInfo;

  LandmarkDefinition screenPositionLandmark = LandmarkDefinition::RightIndexFingerBaseKnuckle;
  int positionWindowSize = 4;
  /// The centred `PointerFrame`.
  float yStartOrigin = 0.3f;
  float ySize = 0.35f;
  float xOffset = 0;
  RemapInfo screenOutputRemapping;
  float movementSpeed = 10;  ///< Of the smooth position, per second.
  /// Fixed answers, whatever the body does.
  bool start = false, onGoing = false, end = false;

  void Update() override;
  void ProcessPose3dResult(const engine::KeyPointPose3dResult& result) override;
  bool GetStart() const override { return start; }
  bool GetOnGoing() const override { return onGoing; }
  bool GetEnd() const override { return end; }

 private:
  std::shared_ptr<const InputData> RawData() const override { return inputData_; }

  std::shared_ptr<BodyPartPositionInputData> inputData_ = std::make_shared<BodyPartPositionInputData>(3);
};

}  // namespace orvessa::input
