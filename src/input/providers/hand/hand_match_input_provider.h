#pragma once

#include <string>
#include <vector>

#include "input/motion/motion_input_provider.h"
#include "missions/metrics/handedness.h"

namespace orvessa::input {

/// The ids of the reference poses that each hand matches now.
struct HandMatchInputData : MotionInputProvider::InputData {
  std::vector<std::string> LeftHandMatches, RightHandMatches;

  const std::vector<std::string>& HandMatches(missions::Handedness hand) const {
    return hand == missions::Handedness::Left ? LeftHandMatches : RightHandMatches;
  }
};

/// Keeps up with the engine's hand matching. Answers with its raw data only.
class HandMatchInputProvider : public MotionInputProvider {
 public:
  using HandMatchInputData = input::HandMatchInputData;

  std::vector<engine::MessageType> RequestedEvents() const override;
  void Update() override {}
  void ProcessHandMatchResult(const engine::HandMatchResult& result) override;

 private:
  std::shared_ptr<const InputData> RawData() const override { return inputData_; }

  std::shared_ptr<HandMatchInputData> inputData_ = std::make_shared<HandMatchInputData>();
};

}  // namespace orvessa::input
