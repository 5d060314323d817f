#pragma once

#include <initializer_list>

#include "level/physics/layer_mask_util.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene_object.h"

namespace orvessa::world {

/// A capsule in an object's space, for moving that object without passing through walls.
struct CapsuleTraceHandler {
  using Layers = std::initializer_list<level::GameplayLayers>;

  Vector3 localStart, localEnd;
  float radius = 0;

  /// Looks 0.1 m further than the step.
  Physics::Hit TestHit(const SceneObject& transform, Vector3 step, LayerMask layerMask = kDefaultCastLayers) const;
  /// The solid colliders in the capsule, but for the object's own.
  Physics::Colliders TestOverlap(const SceneObject& transform, Layers layersToExclude) const;
  /// Takes the object back to `oldPos`, and from there a little away from the collider, horizontally.
  void PushFromOverlap(SceneObject& transform, Vector3 oldPos, Collider& collider) const;
  /// False when a push does not free the object; it is then back at `oldPos`.
  bool TryFixOverlap(SceneObject& transform, Layers layersToExclude, Vector3 oldPos) const;

 private:
  Capsule InWorld(const SceneObject& transform) const;
};

}  // namespace orvessa::world
