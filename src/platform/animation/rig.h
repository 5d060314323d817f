#pragma once

#include <array>

#include "platform/animation/animated.h"

namespace orvessa {

/// A group of constraints that is blended in and out as one: those on its object and below it.
class Rig : public Component {
 public:
  float weight = 1;  ///< Counts as clamped to 0..1.
};

/// Bends a limb of two bones, after the animators have posed it, so that its tip reaches for a target.
class TwoBoneReach : public Animated {
 public:
  Ref<SceneObject> root, middle, tip;  ///< Such as shoulder, elbow and wrist; each is below the one before.
  Ref<SceneObject> target;             ///< Without one the limb is left alone.
  Ref<SceneObject> hint;               ///< Optional: the middle joint bends toward it.
  float weight = 1;                    ///< Multiplied by the weight of the `Rig` above, if there is one.

  TwoBoneReach() : Animated(AnimationStage::Constraints) {}

 private:
  struct Bend {
    Quaternion before, after;
  };

  void Animate() override;

  std::array<Bend, 2> lastBends_;
};

/// Where the middle joint of a limb must be for its tip to come as near to `target` as it can, bent toward `hint`.
Vector3 SolveMiddleJoint(Vector3 root, float upperLength, float lowerLength, Vector3 target, Vector3 hint);

}  // namespace orvessa
