#pragma once

#include "platform/scene/component.h"

namespace orvessa::util {

/// Turns its object clockwise, as a busy indicator; also while the game is paused.
class ProcessSpinner : public Component {
 public:
  float rotationSpeed = 0.7f;  ///< Turns a second.

 private:
  void OnFrame() override {
    const double turns = rotationSpeed * Time::Unscaled();
    Object().SetLocalEulerAngles({0, 0, -360 * static_cast<float>(turns - std::floor(turns))});
  }
};

}  // namespace orvessa::util
