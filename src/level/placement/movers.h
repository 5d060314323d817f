#pragma once

#include <string>

#include "platform/scene/component.h"

namespace orvessa::level {

/// Turns about the vertical to face a target.
class LookAtTargetComponent : public Component {
 public:
  float speed = 0;  ///< The share of the remaining turn a second.
  Ref<SceneObject> target;

 private:
  void OnFrame() override;
};

class MoveWithDirection : public Component {
 public:
  Vector3 direction = Vector3::Forward();  ///< In the world.
  float speed = 0;

 private:
  void OnFrame() override { Object().Translate(direction * speed * Time::Delta(), Space::World); }
};

/// Holds a pose in a target's frame.
class OffsetFromForward : public Component {
 public:
  Ref<SceneObject> target;
  Vector3 offset;
  Vector3 rotationOffset;  ///< Euler degrees.

 private:
  void OnFrame() override;
};

/// Drives a number of another component, which exposes it through FloatField, by its own object's speed.
class ChangeBehaviourValueBasedOnSpeed : public Component {
 public:
  Ref<Component> behaviour;
  std::string propertyName;
  float minValue = 0, maxValue = 0;
  float maxSpeed = 1;

 private:
  void OnFirstFrame() override { oldPos_ = Object().Position(); }
  void OnFrame() override;

  Vector3 velocity_, oldPos_;
};

}  // namespace orvessa::level
