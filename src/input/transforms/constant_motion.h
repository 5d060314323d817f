#pragma once

#include "platform/scene/component.h"

namespace orvessa::input {

class SimpleMoveForward : public Component {
 public:
  float speed = 5;  ///< Metres a second.

 private:
  void OnFrame() override { Object().SetPosition(Object().Position() + Object().Forward() * Time::Delta() * speed); }
};

/// Spins about its own up axis.
class SimpleRotateY : public Component {
 public:
  float speed = 90;  ///< Degrees a second.

 private:
  void OnFrame() override { Object().Rotate(Quaternion::AngleAxis(Time::Delta() * speed, Vector3::Up())); }
};

}  // namespace orvessa::input
