#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/math/vector.h"
#include "platform/render/gl/vertex_array.h"

namespace orvessa {

struct Vertex {
  Vector3 position;
  Vector3 normal{0, 1, 0};
  Color color{1, 1, 1, 1};
  Vector2 uv;
  float glow = 0;  ///< 0..1: how much the vertex shines by itself and blooms.
};

/// A morph target: how far each vertex moves at weight 100.
struct BlendShape {
  std::string name;
  std::vector<Vector3> offsets;
};

/// Triangles. One faces the side from which its corners run clockwise.
struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  /// Where in `indices` the second and later sub-meshes start; each is drawn with its own material.
  std::vector<std::uint32_t> subMeshStarts;
  std::vector<BlendShape> blendShapes;

  /// Adds two triangles over four corners that run clockwise.
  void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
  Bounds CalculateBounds() const;
  /// The same, across all vertices that lie in one place.
  void SmoothNormals();
  /// For each vertex, the first vertex in the same place (and, if asked, with the same normal).
  std::vector<std::size_t> GroupVertices(bool byNormalToo) const;
  /// Gives each group of vertices the mean normal of its triangles.
  void AverageNormals(const std::vector<std::size_t>& groups);
  /// Empties it and keeps the memory.
  void Clear();
};

/// Geometry that renderers share. Usually made by a MeshBuilder.
class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(MeshData data) : data_(std::move(data)) {}

  const MeshData& Data() const { return data_; }
  /// For changing the geometry, which is sent again at the next draw. Do not keep the reference.
  MeshData& Edit();
  const Bounds& LocalBounds() const;
  /// Whether any vertex glows.
  bool Glows() const;

  int SubMeshCount() const { return static_cast<int>(data_.subMeshStarts.size()) + 1; }
  /// The first index and the index count of a sub-mesh.
  std::pair<std::size_t, std::size_t> SubMeshRange(int subMesh) const;

  /// The GPU's copy. Throws when an index names no vertex.
  const gl::VertexArray& OnGpu(gl::Context& context) const;
  /// The same shape with smooth normals, which an outline can inflate without cracks.
  const Mesh& Hull() const;

 private:
  MeshData data_;
  mutable std::optional<Bounds> bounds_;
  mutable std::optional<bool> glows_;
  mutable std::shared_ptr<const Mesh> hull_;
  mutable gl::VertexArray gpu_;
  mutable bool stale_ = true;
};

using MeshPtr = std::shared_ptr<Mesh>;

/// The process's one mesh of this name, built at first use. Copies of a mesh with one material are one draw call.
MeshPtr SharedMesh(std::string_view name, const std::function<MeshPtr()>& build);

}  // namespace orvessa
