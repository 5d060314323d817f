#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/templates.h"

namespace orvessa::level {

/// Marks a control point of a SplineNode.
class SplineHandle : public Component {};

class SplineNode : public Component {
 public:
  Ref<SplineHandle> handle1;  ///< Of the curve that leaves the node.
  Ref<SplineHandle> handle2;  ///< Of the curve that arrives.
};

/// For dressing a level: spreads copies of a template along a chain of Bezier curves.
class SplineDistributor : public Component {
 public:
  Template prefabToDistribute;
  int sapwnAmount = 3;
  bool snapDown = true;  ///< Onto ground whose collider is enabled.
  bool randomizeRotation = true;
  Template nodePrefab;  ///< Has a SplineNode at its root.
  int nodeAmount = 0;
  std::vector<Ref<SplineNode>> nodes;
  std::vector<Ref<SceneObject>> objects;  ///< The copies, which are this object's siblings.

  /// Adds or removes nodes at the end until there are `nodeAmount`.
  void UpdateSpline();
  /// Replaces the copies.
  void GenerateObjectsOnPath();

 private:
  void Place(Vector3 position);
};

/// Keeps the settings of a distribution around a circle, and clears what was placed by them.
class RadiusDistributor : public Component {
 public:
  Template prefabToDistribute;
  float radius = 30, minY = 0, maxY = 0;
  int amount = 5;
  bool snapDown = true, autoRotate = true;
  std::vector<Ref<SceneObject>> objects;

  void Clear();
};

}  // namespace orvessa::level
