#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace orvessa::world {

/// Moves its object through a list of eased steps.
class MoveWithPattern : public Component {
 public:
  struct StepInfo {
    Vector3 position;        ///< In the parent's space, or else an offset in the world from where the object began.
    Vector3 stepMultiplier;  ///< Scales the motion along each axis; must be set for any.
    float speed = 0;         ///< Metres a second; a step without speed is skipped.
    float delay = 0;         ///< Seconds before it moves, but for the very first step.
    bool localPosition = false;
  };

  std::vector<StepInfo> steps;
  int currentIndex = 0;
  bool loop = true;
  bool lookAtDirection = false;
  bool lockInPlace = false;

 private:
  void OnCreate() override;
  void OnFrame() override;
  bool HasStep() const { return currentIndex >= 0 && currentIndex < std::ssize(steps); }
  Vector3 PositionFor(const StepInfo& step) const;
  void PrepareStep(bool skipDelay);
  void NextStep();
  void Apply(const StepInfo& step, Vector3 motion);

  float stepElapsedTime_ = 0, stepTime_ = 0;
  Vector3 stepOrigin_;
};

}  // namespace orvessa::world
