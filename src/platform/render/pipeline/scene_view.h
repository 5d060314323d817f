#pragma once

#include <array>

#include "platform/math/geometry.h"
#include "platform/render/cameras/lens.h"

namespace orvessa {

class SceneObject;

/// A point of view, a camera's or the sun's, and the volume that it sees.
struct SceneView {
  SceneView() = default;
  SceneView(Vector3 position, Quaternion rotation, const Lens& lens, float aspect);

  /// May answer true for a box just outside, never false for one inside.
  bool Sees(const Bounds& bounds) const;
  Vector3 DirectionToViewer(Vector3 point) const;
  /// The object's model matrix, were it turned to face this view.
  Matrix4x4 Facing(const SceneObject& object) const;

  Vector3 position;
  Quaternion rotation;
  Vector3 forward;
  Lens lens;
  float aspect = 1;
  Matrix4x4 viewProjection;

 private:
  std::array<Plane, 6> planes_;  ///< Their normals point inwards.
};

}  // namespace orvessa
