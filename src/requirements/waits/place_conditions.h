#pragma once

#include "requirements/requirement.h"

namespace orvessa::world {
class VolumeOverlapMonitor;
}

namespace orvessa::requirements {

class ObjectInRadiusRequirement : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Transform;

  Ref<SceneObject> target, destination;
  float radius = 0;
  bool vertical = false;  ///< Whether the difference in height counts.

  bool IsMet() override;
};

class ObjectInTriggerRequirement : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Transform;

  Ref<SceneObject> target;
  Ref<world::VolumeOverlapMonitor> overlapMonitor;
  bool doOnce = true;  ///< Stays met after the target has left.

  void OnUpdate() override;
  bool IsMet() override { return isMet_; }

 private:
  bool isMet_ = false;
};

/// Met while `target` is less than `buffer` below `height`, or above it.
class ReachHeightRequirement : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Transform;

  Ref<SceneObject> target, height;
  float buffer = 1;

  bool IsMet() override { return target->Position().y > height->Position().y - buffer; }
};

/// Met while `target` faces `lookAt`.
class LookAtTarget : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Interaction;

  Ref<SceneObject> target, lookAt;
  bool ignoreY = true;
  float maxAngle = 1;  ///< Degrees.

  bool IsMet() override;
};

}  // namespace orvessa::requirements
