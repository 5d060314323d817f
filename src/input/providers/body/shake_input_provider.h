#pragma once

#include <string_view>

#include "input/providers/provider_support.h"

namespace orvessa::input {

/// The latest speeds that the engine reported.
struct ShakeInputData : MotionInputProvider::InputData {
  float LeftWristSpeed = 0, RightWristSpeed = 0;
  bool LeftIsShaking = false, RightIsShaking = false;

  bool IsShaking() const { return LeftIsShaking && RightIsShaking; }
};

/// Shaking, from the engine's wrist speeds. The value is the speed of the arm, or the mean of both.
class ShakeInputProvider : public HeldMotionProvider {
 public:
  using ShakeInputData = input::ShakeInputData;
  enum class ShakeMode { BothArms, LeftArm, RightArm };

  static constexpr std::string_view METRIC_LEFT_WRIST_SPEED = "LeftWristSpeed";
  static constexpr std::string_view METRIC_RIGHT_WRIST_SPEED = "RightWristSpeed";

  float minSpeedForShake = 3;  ///< Must be exceeded.
  ShakeMode shakeMode = ShakeMode::BothArms;

  std::vector<engine::MessageType> RequestedEvents() const override;
  void Update() override;
  void ProcessMetricsResult(const engine::MotionMetricResult& result) override;
  float GetValue() const override;

 private:
  std::shared_ptr<const InputData> RawData() const override { return inputData_; }

  std::shared_ptr<ShakeInputData> inputData_ = std::make_shared<ShakeInputData>();
};

}  // namespace orvessa::input
