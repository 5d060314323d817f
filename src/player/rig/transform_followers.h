#pragma once

#include <vector>

#include "platform/scene/component.h"

/// Components that move their object after others. An `updateSpeed` is the share of the way covered in a second.
namespace orvessa::player {

/// Follows whichever target is farthest from `reference`.
class FollowFarthestTransform : public Component {
 public:
  std::vector<Ref<SceneObject>> targets;
  Ref<SceneObject> reference;
  Vector3 clampMin, clampMax;  ///< Bounds of the local position.
  float updateSpeed = 5;       ///< 0 jumps.

 private:
  void OnFrame() override;
};

class FollowTargetTransform : public Component {
 public:
  Ref<SceneObject> targetTransform;
  Vector3 offset;
  float updateSpeed = 0;       ///< 0 jumps.
  Vector3 clampMin, clampMax;  ///< Bounds of the local position.
  /// Goes to `offset` in the space of the target's parent, wherever the target is.
  bool inTargetLocalSpace = false;
  /// Works in its own parent's space. With neither flag it sticks to the target in the world, unsmoothed and unbounded.
  bool localSpace = true;
  float localScale = 1;

 private:
  void OnFrame() override;
};

/// Slides, at the height of `center`, after whichever of two objects is nearer to that height.
class MultiTransformFollower : public Component {
 public:
  Ref<SceneObject> transform1, transform2;
  float maxDistance = 0.3f;  ///< From that height, at which it stops following.
  float offsetY = 0.5f;      ///< Added to both objects' heights.
  Vector3 center;
  bool flip = false;  ///< Follows the other one instead.
  float updateSpeed = 10;
  float scale = 1;
  bool useCenterZ = false;

 private:
  void OnFrame() override;
};

}  // namespace orvessa::player
