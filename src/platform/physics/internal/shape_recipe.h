#pragma once

#include <memory>
#include <vector>

#include "platform/physics/internal/geometry.h"

namespace orvessa::physics_internal {

struct MeshData {
  std::vector<Vector3> vertices;
  btTriangleMesh triangles;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
};

/// A collider's shape in world units, around its own middle.
struct ShapeRecipe {
  enum class Kind { Box, Sphere, Capsule, Hull, Mesh };

  /// Ignores the rounding noise that turning an object puts into its scale.
  bool IsSameAs(const ShapeRecipe& other) const;
  /// Keeps the mesh alive that it refers to.
  std::shared_ptr<btCollisionShape> Build() const;

  Kind kind = Kind::Box;
  Vector3 size;  ///< A box's half extents, half a capsule's line along one axis, or a mesh's scale.
  float radius = 0;
  std::shared_ptr<MeshData> mesh;
};

/// A box with sharp edges; no side is thinner than the edge radius allows.
btBoxShape MakeBox(Vector3 halfExtents);

}  // namespace orvessa::physics_internal
