#pragma once

#include "platform/math/curve.h"
#include "platform/scene/component.h"

namespace orvessa::util {

/// Turns its object steadily about x and y.
class TextRotation final : public Component {
 public:
  Vector2 speed;  ///< Degrees a second.

 private:
  void OnFrame() override {
    const auto seconds = static_cast<float>(std::fmod(Time::Game(), 360));
    Object().SetLocalEulerAngles({speed.x * seconds, speed.y * seconds, 0});
  }
};

/// Sways its object about an axis, in a loop, from the rotation that it starts with.
class LocalRotator final : public Component {
 public:
  float MaxAngle = 15;   ///< Degrees, where the curve is 1.
  orvessa::Curve Curve;  ///< Over 0..1.
  float LoopLength = 1;  ///< Seconds.
  float Offset = 0;      ///< Seconds into the loop at each enabling.
  Vector3 Axis = Vector3::Up();

 private:
  void OnEnable() override { elapsedTime_ = Offset; }
  void OnFirstFrame() override { startRotation_ = Object().LocalRotation(); }
  void OnFrame() override {
    if (LoopLength <= 0) return;
    elapsedTime_ = Repeat((std::isnan(elapsedTime_) ? 0 : elapsedTime_) + Time::Delta(), LoopLength);
    const float angle = Curve.Evaluate(elapsedTime_ / LoopLength) * MaxAngle;
    Object().SetLocalRotation(Quaternion::AngleAxis(angle, Axis) * startRotation_);
  }

  Quaternion startRotation_;
  float elapsedTime_ = 0;
};

}  // namespace orvessa::util
