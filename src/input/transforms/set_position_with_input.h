#pragma once

#include <string>

#include "platform/scene/component.h"

namespace orvessa::input {

/// Eases its local position toward a motion input's vector.
class SetPositionWithInputDelta : public Component {
 public:
  std::string inputName = "LeftWristShoulderDelta";
  Vector3 scaleVector{1, 1, 1};
  Vector3 offset;
  Vector3 min{-1, -1, -1};
  Vector3 max{1, 1, 1};
  float maxDistance = 0.52f;
  float updateSpeed = 10;  ///< Per second; 0 or less follows at once.

 private:
  void OnFrame() override;
};

/// Holds its local position at a distance along a motion input's direction.
class SetPositionWithInputDirection : public Component {
 public:
  float distance = 0.5f;
  std::string inputName = "LeftArmDirection";
  Vector3 scaleVector{-1, 1, -1};
  Vector3 min{-1, -1, -1};
  Vector3 max{1, 1, 1};

 private:
  void OnFrame() override;
};

}  // namespace orvessa::input
