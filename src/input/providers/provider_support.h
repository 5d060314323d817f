#pragma once

#include <optional>
#include <span>
#include <utility>

#include "input/motion/motion_input_provider.h"
#include "platform/core/time.h"
#include "pose/containers/landmarks_container.h"

namespace orvessa::input {

using engine::LandmarkDefinition;

/// The mean position of those landmarks that the pose has; none when it has none of them.
std::optional<Vector3> MeanPosition(const pose::LandmarksContainer& pose,
                                    std::span<const LandmarkDefinition> landmarks);

/// A provider whose motion is either held or not; start and end are the changes.
class HeldMotionProvider : public MotionInputProvider {
 public:
  bool GetStart() const override { return onGoing_ && !wasOnGoing_; }
  bool GetOnGoing() const override { return onGoing_; }
  bool GetEnd() const override { return !onGoing_ && wasOnGoing_; }

 protected:
  /// Call exactly once in each `Update`.
  void SetOnGoing(bool onGoing) { wasOnGoing_ = std::exchange(onGoing_, onGoing); }

 private:
  bool onGoing_ = false;
  bool wasOnGoing_ = false;
};

}  // namespace orvessa::input
