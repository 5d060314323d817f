#pragma once

#include "platform/physics/colliders.h"
#include "platform/render/mesh.h"

namespace orvessa {

/// The mesh's triangles as they are now, for a collider: `Add<MeshCollider>({.mesh = ToCollisionMesh(*island)})`.
inline CollisionMesh ToCollisionMesh(const Mesh& mesh) {
  std::vector<Vector3> positions;
  for (const Vertex& vertex : mesh.Data().vertices) positions.push_back(vertex.position);
  return {positions, mesh.Data().indices};
}

}  // namespace orvessa
