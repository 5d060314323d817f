#pragma once

#include "input/motion/motion_input_provider.h"
#include "input/providers/screen_pointer.h"
#include "missions/metrics/handedness.h"
#include "pose/containers/poses.h"

namespace orvessa::input {

/// The hands of a result, with its camera; a hand that was not seen is null.
struct SeenHands {
  explicit SeenHands(const engine::HandPoseResult& result);
  /// Those of the first person.
  explicit SeenHands(const engine::HolisticPose3DResult& result);

  /// Throws for a hand that was not seen.
  pose::PosePtr<pose::HandPose> In(util::CoordinateSystem system, engine::Handedness side) const;
  bool Has(engine::Handedness side) const { return (side == engine::Handedness::Left ? left : right) != nullptr; }

  bool hasPoses = false;
  pose::PosePtr<pose::HandPose> left, right;
  std::shared_ptr<const engine::DeviceCamera> camera;
};

/// In the order in which hands are analysed.
inline constexpr std::array kHandSides{engine::Handedness::Left, engine::Handedness::Right};

/// Where each hand points, averaged over the last few results. Screen positions are pixels.
class HandPointerData : public MotionInputProvider::InputData {
 public:
  explicit HandPointerData(int windowSize = 1) : left_(windowSize), right_(windowSize) {}

  Vector3 LeftPointerScreenPos() const { return left_.screen.Value(); }
  Vector3 RightPointerScreenPos() const { return right_.screen.Value(); }
  Vector3 LeftPointerWorldPos() const { return left_.world.Value(); }
  Vector3 RightPointerWorldPos() const { return right_.world.Value(); }

  /// Another size loses the history.
  void EnsureWindowSizeOf(int size);
  PointerHistory& History(engine::Handedness side) { return side == engine::Handedness::Left ? left_ : right_; }

 private:
  PointerHistory left_, right_;
};

/// Adds each hand's latest pointer, and one that follows it smoothly from frame to frame.
class SmoothHandPointerData : public HandPointerData {
 public:
  using HandPointerData::HandPointerData;

  Vector3 LeftRawPointerScreenPos, RightRawPointerScreenPos;
  Vector3 LeftSmoothPointerScreenPos, RightSmoothPointerScreenPos;

  Vector3 PointerScreenPos(missions::Handedness hand) const {
    return hand == missions::Handedness::Left ? LeftPointerScreenPos() : RightPointerScreenPos();
  }
  Vector3 PointerWorldPos(missions::Handedness hand) const {
    return hand == missions::Handedness::Left ? LeftPointerWorldPos() : RightPointerWorldPos();
  }

  /// Takes a seen hand's pointer from `landmark`, turned to that side.
  void Track(const SeenHands& hands, engine::Handedness side, engine::LandmarkDefinition landmark,
             const PointerFrame& frame, const RemapInfo& range);
  /// One frame of smoothing at that rate per second.
  void Smooth(float rate);
};

}  // namespace orvessa::input
