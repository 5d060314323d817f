#pragma once

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace orvessa::world {

/// Keeps its object turned toward the main camera.
class LookAtCamera : public Component {
 public:
  Vector3 rotationOffset;  ///< Euler degrees.

 private:
  void OnFrame() override;
};

/// Tumbles its object at rates that are drawn once.
class RandomRotationMovement : public Component {
 public:
  Vector2 xRange, yRange, zRange;  ///< Least and most degrees a second.

 private:
  void OnFirstFrame() override;
  void OnFrame() override;

  Vector3 rotationPerSecond_;
};

/// Swings its object like a pendulum about the world's z axis.
class SwingAxis : public Component {
 public:
  float angle = 0;  ///< The furthest tilt, in degrees.
  float speed = 0;
  bool isActive = false;  ///< Otherwise it settles.
  float direction = 1;
  bool resetLocalPos = true;

 private:
  void OnFrame() override;
  void Swing();

  bool open_ = false;  ///< The tilt grew in the last frame.
};

}  // namespace orvessa::world
