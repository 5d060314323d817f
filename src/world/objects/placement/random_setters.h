#pragma once

#include "platform/scene/component.h"
#include "util/countdown_controller.h"

namespace orvessa::world {

/// Wanders from one random value to the next, each step taking a random time.
class RandomSetter : public Component {
 public:
  float minDuration = 1, maxDuration = 2;  ///< Seconds.

  float GetRandomDuration() const;
  void SetupNextStep();

 private:
  virtual void PickTarget() = 0;
  virtual void Apply(float progress) = 0;
  void OnFirstFrame() override { SetupNextStep(); }
  void OnFrame() override;

  util::CountdownController controller_{1};
};

/// Within a box in the parent's space.
class RandomPositionSetter : public RandomSetter {
 public:
  Vector3 minPosition, maxPosition;

  Vector3 GetRandomPosition() const;

 private:
  void PickTarget() override;
  void Apply(float progress) override;

  Vector3 origin_, target_;
};

/// Between Euler angles in the world.
class RandomRotationSetter : public RandomSetter {
 public:
  Vector3 minRotation, maxRotation;

  Vector3 GetRandomRotation() const;

 private:
  void PickTarget() override;
  void Apply(float progress) override;

  Quaternion origin_, target_;
};

}  // namespace orvessa::world
