#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/vector.h"

namespace orvessa {

namespace physics_internal {
struct MeshData;
}

/// Triangles prepared for collision tests. Copies share the data, so make one for each mesh and reuse it.
class CollisionMesh {
 public:
  CollisionMesh() = default;
  /// Three indices a triangle; both faces are solid. Throws for no triangles, a bad index or a vertex that is not
  /// finite.
  CollisionMesh(const std::vector<Vector3>& vertices, const std::vector<uint32_t>& indices);

  explicit operator bool() const { return data_ != nullptr; }

 private:
  friend class MeshCollider;
  std::shared_ptr<physics_internal::MeshData> data_;
};

}  // namespace orvessa
