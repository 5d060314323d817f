/*
 * Checks raw triangle data and builds from it the vertex list and the Bullet triangle shape that
 * all copies of a mesh share.
 */
#include "platform/physics/collision_mesh.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/errors.h"
#include "platform/physics/internal/shape_recipe.h"

namespace orvessa {

using physics_internal::ToBullet;

CollisionMesh::CollisionMesh(const std::vector<Vector3>& vertices, const std::vector<uint32_t>& indices)
    : data_(std::make_shared<physics_internal::MeshData>()) {
  // Seven indices are refused, and so is a vertex that is not finite even if no triangle uses it.
  if (indices.empty() || indices.size() % 3 != 0 || !std::ranges::all_of(vertices, IsFinite)) {
    throw std::invalid_argument("CollisionMesh: needs whole triangles with finite corners");
  }
  data_->vertices = vertices;
  const auto corner = [&](size_t i) { return ToBullet(At(vertices, indices[i])); };
  for (size_t i = 0; i < indices.size(); i += 3) data_->triangles.addTriangle(corner(i), corner(i + 1), corner(i + 2));
  // The shape points into `triangles` instead of copying it, so both must live in the same
  // `MeshData`.
  data_->shape = std::make_unique<btBvhTriangleMeshShape>(&data_->triangles, true);
}

}  // namespace orvessa
