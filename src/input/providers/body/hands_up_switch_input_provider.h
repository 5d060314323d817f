#pragma once

#include "input/providers/body/climbing_input_data.h"
#include "input/providers/provider_support.h"
#include "util/windowed_vector3.h"

namespace orvessa::input {

/// Climbing: one hand above the other, then the other. Pulses at the first raise and at every switch, starts at every
/// switch from `minSwitches` on, and ends when both hands stay down. Lengths are metres from between the shoulders.
class HandsUpSwitchInputProvider : public MotionInputProvider {
 public:
  using ClimbingInputData = input::ClimbingInputData;

  float updateSpeed = 0;          ///< Per second; 0 or less does not smooth.
  float switchBuffer = 0.1f;      ///< Hands nearer in height than this are level.
  float activeThreshold = -0.2f;  ///< A wrist above this is up.
  float xMinThreshold = 0.3f;     ///< Sideways motion counts beyond this.
  float yMinThreshold = 0.1f;     ///< Vertical motion counts above this.
  int minSwitches = 1;
  int validMotionFrames = 2;      ///< Poses that must agree in direction before a step is published.
  float maxHandsDownTime = 1.5f;  ///< Seconds.
  int smoothingWindowSize = 1;    ///< Poses averaged, 1 to 30.

  void Update() override;
  void ProcessPose3dResult(const engine::KeyPointPose3dResult& result) override;
  bool GetStart() const override { return start_; }
  bool GetOnGoing() const override { return timesSwitched_ >= minSwitches && state_ != State::None; }
  bool GetPulse() const override { return pulse_; }
  bool GetEnd() const override { return end_; }
  float GetValue() const override { return std::min(rawData_->leftSideDelta.y, rawData_->rightSideDelta.y); }
  Vector3 GetVectorValue() const override { return rawData_->vectorValue; }

 private:
  enum class State { None, RightHandUp, LeftHandUp };
  /// Mirrored, so that the left wrist is at negative x.
  struct Wrists {
    Vector3 left, right;
  };

  std::shared_ptr<const InputData> RawData() const override { return rawData_; }
  ClimbingInputData Measure(const Wrists& current, const Wrists& reference) const;
  void UpdateState();

  bool start_ = false, end_ = false, pulse_ = false;
  State state_ = State::None;
  float timeHandsDown_ = 0;
  int timesSwitched_ = 0;
  Wrists data_, newData_;
  std::shared_ptr<ClimbingInputData> rawData_ = std::make_shared<ClimbingInputData>();
  Vector3 lastPoseStep_;
  int verticalValidFrames_ = 0, horizontalValidFrames_ = 0;
  int windowSize_ = 1;
  util::WindowedVector3 leftWristWindow_{1}, rightWristWindow_{1};
};

}  // namespace orvessa::input
