/*
 * Turns the engine's wrist speed metrics into a held shaking motion. Results update one shared
 * data object, which Update and GetValue read and which is also handed out as the raw data.
 */
#include "input/providers/body/shake_input_provider.h"

#include "engine/messages/motion_metric_result.h"

namespace orvessa::input {

std::vector<engine::MessageType> ShakeInputProvider::RequestedEvents() const {
  return engine::TypesOf<engine::MotionMetricResult>();
}

// A metric absent from the result leaves that arm's speed and flag as they were. The threshold is
// applied here, so a changed `minSpeedForShake` takes effect with the next metric.
void ShakeInputProvider::ProcessMetricsResult(const engine::MotionMetricResult& result) {
  for (const engine::MotionMetricScore& score : result.MotionMetricScores()) {
    const float speed = score.AggregatedFeatures();
    if (score.MetricType() == METRIC_LEFT_WRIST_SPEED) {
      inputData_->LeftWristSpeed = speed;
      inputData_->LeftIsShaking = speed > minSpeedForShake;
    } else if (score.MetricType() == METRIC_RIGHT_WRIST_SPEED) {
      inputData_->RightWristSpeed = speed;
      inputData_->RightIsShaking = speed > minSpeedForShake;
    }
  }
}

void ShakeInputProvider::Update() {
  // A one-armed mode makes the other arm's bracket true: RightArm leaves only the right flag to
  // decide, while BothArms needs both.
  SetOnGoing((shakeMode == ShakeMode::RightArm || inputData_->LeftIsShaking) &&
             (shakeMode == ShakeMode::LeftArm || inputData_->RightIsShaking));
}

// Independent of the ongoing state: speeds of 4 and 2 give 3 with BothArms, although the slower
// arm is not shaking at the default threshold.
float ShakeInputProvider::GetValue() const {
  if (shakeMode == ShakeMode::LeftArm) return inputData_->LeftWristSpeed;
  if (shakeMode == ShakeMode::RightArm) return inputData_->RightWristSpeed;
  return (inputData_->LeftWristSpeed + inputData_->RightWristSpeed) * 0.5f;
}

}  // namespace orvessa::input
