#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/messages/fwd.h"
#include "engine/wire/message.h"
#include "platform/math/vector.h"

namespace orvessa::input {

/// Turns engine results into the answers of one motion input. A provider is a shared asset: its state outlives a level.
///
/// It is handed every result that any provider of the level asked for, not only its own. Start, end and pulse hold for
/// one frame, so `Update` begins by clearing them; a provider registered under two keys is updated twice and loses
/// them.
class MotionInputProvider {
 public:
  /// Marks a provider's raw data, which it keeps updating in place.
  struct InputData {
    virtual ~InputData() = default;
  };

  std::string description;  ///< A note for the level designer.

  virtual ~MotionInputProvider() = default;

  /// By default, 3D body poses.
  virtual std::vector<engine::MessageType> RequestedEvents() const;
  /// Once a frame, before that frame's results.
  virtual void Update() = 0;

  virtual void ProcessPose2dResult(const engine::KeyPointPose2dResult& result) {}
  virtual void ProcessPose3dResult(const engine::KeyPointPose3dResult& result) {}
  virtual void ProcessHolisticPose3dResult(const engine::HolisticPose3DResult& result) {}
  virtual void ProcessHandPoseResult(const engine::HandPoseResult& result) {}
  virtual void ProcessMetricsResult(const engine::MotionMetricResult& result) {}
  virtual void ProcessActionDetection(const engine::ActionDetection& detection) {}
  virtual void ProcessPoseMatchResult(const engine::PoseMatchResult& result) {}
  virtual void ProcessHandMatchResult(const engine::HandMatchResult& result) {}

  /// A tuning value from game code; one of a type that the provider does not take is ignored.
  virtual void Setup(const std::any& value) {}

  virtual bool GetStart() const { return false; }
  /// From the frame of the start on.
  virtual bool GetOnGoing() const { return false; }
  /// A single event within the motion, such as a repetition.
  virtual bool GetPulse() const { return false; }
  virtual bool GetEnd() const { return false; }
  virtual float GetValue() const { return 0; }
  virtual Vector3 GetVectorValue() const { return {}; }

  /// Null unless `T` is the provider's own raw data type.
  template <class T>
  std::shared_ptr<const T> GetRaw() const {
    return std::dynamic_pointer_cast<const T>(RawData());
  }

 private:
  virtual std::shared_ptr<const InputData> RawData() const { return nullptr; }
};

}  // namespace orvessa::input
