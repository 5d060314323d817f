#pragma once

#include "engine/messages/motion_metric_result.h"
#include "input/motion/motion_input.h"
#include "missions/metrics/base/metric.h"
#include "platform/core/time.h"

/// Drives metrics by hand.
namespace orvessa::test {

/// An engine result with these named values.
inline engine::MotionMetricResult MetricResult(const std::vector<std::pair<std::string, float>>& values) {
  engine::MotionMetricResult result;
  for (const auto& [name, value] : values) {
    auto& score = result.MutableMotionMetricScores().emplace_back();
    score.SetMetricType(name);
    score.SetAggregatedFeatures(value);
  }
  return result;
}

/// Processed frames for one metric, without a scene.
inline void Tick(missions::IMetric& metric, int frames = 1, double seconds = 0.25) {
  for (int i = 0; i < frames; ++i) {
    Time::BeginFrame(seconds);
    metric.UpdateAlways();
    metric.Update();
  }
}

/// A motion input whose answers the test sets.
struct ScriptedInput : input::MotionInputProvider {
  float value = 0;
  bool pulse = false;  ///< A press or a pinch, in the frames in which it is set.
  std::shared_ptr<const InputData> raw;

  /// Registers one under each key; `object` must not have been activated yet.
  static std::vector<std::shared_ptr<ScriptedInput>> Register(SceneObject& object,
                                                              const std::vector<std::string>& keys) {
    auto& registry = object.Add<input::MotionInput>();
    std::vector<std::shared_ptr<ScriptedInput>> inputs;
    for (const auto& key : keys) {
      registry.assignedInputs.push_back(
          {.key = key, .inputs = {inputs.emplace_back(std::make_shared<ScriptedInput>())}});
    }
    return inputs;
  }

  void Update() override {}
  bool GetOnGoing() const override { return value != 0; }
  bool GetStart() const override { return pulse; }
  bool GetPulse() const override { return pulse; }
  float GetValue() const override { return value; }
  std::shared_ptr<const InputData> RawData() const override { return raw; }
};

}  // namespace orvessa::test
