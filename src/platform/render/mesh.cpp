/*
 * Holds the geometry operations of MeshData and the values that Mesh derives from them. Bounds,
 * glow, hull and the GPU copy are made when first asked for and kept; Edit drops the first three
 * and marks the last for another upload. Normals are smoothed in two steps: GroupVertices decides
 * which vertices belong together, and AverageNormals gives each group one normal.
 */
#include "platform/render/mesh.h"

#include <array>
#include <map>

#include "platform/core/errors.h"
#include "platform/core/process_state.h"

namespace orvessa {

void MeshData::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
  const auto first = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c, d});
  indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

// Starts from the first vertex and not from zero, so that a mesh far from the origin does not
// stretch its bounds to reach it.
Bounds MeshData::CalculateBounds() const {
  if (vertices.empty()) return {};
  Vector3 low = vertices.front().position;
  Vector3 high = low;
  for (const Vertex& vertex : vertices) {
    low = Min(low, vertex.position);
    high = Max(high, vertex.position);
  }
  return Bounds::FromMinMax(low, high);
}

void MeshData::SmoothNormals() { AverageNormals(GroupVertices(/*byNormalToo=*/false)); }

std::vector<std::size_t> MeshData::GroupVertices(bool byNormalToo) const {
  // The grid scales with the mesh: a half-diagonal of 1 gives cells of about 0.0001. The lower
  // limit prevents a division by zero when all vertices lie in one point.
  const float cellsPerMetre = 9973 / std::max(CalculateBounds().extents.Length(), 1e-6f);
  std::map<std::array<int, 6>, std::size_t> firstAt;
  std::vector<std::size_t> groups;
  for (const Vertex& vertex : vertices) {
    const Vector3 place = vertex.position * cellsPerMetre;
    const Vector3 facing = vertex.normal * (byNormalToo ? 1000.0f : 0.0f);
    const std::array key{RoundToInt(place.x),  RoundToInt(place.y),  RoundToInt(place.z),
                         RoundToInt(facing.x), RoundToInt(facing.y), RoundToInt(facing.z)};
    // `groups.size()` is the index of the current vertex, and try_emplace keeps an entry that is
    // already there. Places A, B, A therefore give 0, 1, 0.
    groups.push_back(firstAt.try_emplace(key, groups.size()).first->second);
  }
  return groups;
}

// `groups` needs one entry per vertex. Sums gather at each group's first vertex, from where the
// whole group reads them back.
void MeshData::AverageNormals(const std::vector<std::size_t>& groups) {
  std::vector<Vector3> sums(vertices.size());
  for (std::size_t first = 0; first + 2 < indices.size(); first += 3) {
    const auto corner = [&](std::size_t i) { return At(vertices, indices[first + i % 3]).position; };
    const Vector3 across = Cross(corner(1) - corner(0), corner(2) - corner(0));
    const float length = across.Length();
    // Skips triangles without area, which have no direction; written this way round, the test
    // catches NaN as well.
    if (!(length > 0)) continue;
    for (std::size_t i = 0; i < 3; ++i) {
      // Weighted by the corner's angle, so that how a face is cut into triangles does not matter.
      const float angle = std::atan2(length, Dot(corner(i + 1) - corner(i), corner(i + 2) - corner(i)));
      At(sums, At(groups, indices[first + i])) += across * (angle / length);
    }
  }
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vector3 normal = At(sums, At(groups, i)).Normalized();
    // Vertices that no triangle uses, or whose triangles cancel out, keep the normal they had.
    if (normal != Vector3{}) vertices[i].normal = normal;
  }
}

void MeshData::Clear() {
  vertices.clear();
  indices.clear();
  subMeshStarts.clear();
  blendShapes.clear();
}

// The caches are dropped here, not when the data is written. Changes made through a reference kept
// past a later LocalBounds or OnGpu call would go unnoticed.
MeshData& Mesh::Edit() {
  bounds_.reset();
  glows_.reset();
  hull_.reset();
  stale_ = true;
  return data_;
}

const Bounds& Mesh::LocalBounds() const {
  if (!bounds_) bounds_ = data_.CalculateBounds();
  return *bounds_;
}

bool Mesh::Glows() const {
  if (!glows_) glows_ = std::ranges::any_of(data_.vertices, [](const Vertex& vertex) { return vertex.glow > 0; });
  return *glows_;
}

// With 18 indices and `subMeshStarts` {6}, part 0 is {0, 6} and part 1 is {6, 12}. Starts beyond
// the indices are clamped and give an empty range.
std::pair<std::size_t, std::size_t> Mesh::SubMeshRange(int subMesh) const {
  const std::size_t total = data_.indices.size();
  const std::size_t first = subMesh == 0 ? 0 : std::min<std::size_t>(At(data_.subMeshStarts, subMesh - 1), total);
  const std::size_t end = subMesh + 1 == SubMeshCount() ? total : data_.subMeshStarts[subMesh];
  return {first, std::clamp(end, first, total) - first};
}

const gl::VertexArray& Mesh::OnGpu(gl::Context& context) const {
  if (!gpu_.LivesIn(context)) {
    gpu_ = gl::VertexArray(context, sizeof(Vertex),
                           {{3, offsetof(Vertex, position)},
                            {3, offsetof(Vertex, normal)},
                            {4, offsetof(Vertex, color)},
                            {2, offsetof(Vertex, uv)},
                            {1, offsetof(Vertex, glow)}});
    // A new vertex array is empty, so the data must be sent even if it has not changed.
    stale_ = true;
  }
  if (stale_) {
    // Checked before the upload, while `stale_` is still true, so a bad mesh throws again at the
    // next call.
    for (std::uint32_t index : data_.indices) {
      if (index >= data_.vertices.size()) ThrowBadIndex(index, data_.vertices.size());
    }
    gpu_.Upload(std::as_bytes(std::span(data_.vertices)), data_.indices);
    stale_ = false;
  }
  return gpu_;
}

const Mesh& Mesh::Hull() const {
  if (!hull_) {
    MeshData smooth = data_;
    smooth.SmoothNormals();
    hull_ = std::make_shared<const Mesh>(std::move(smooth));
  }
  return *hull_;
}

// Only the name is the key: `build` is ignored once the name exists, so whatever makes two meshes
// differ must be part of it. If `build` throws, nothing is stored.
MeshPtr SharedMesh(std::string_view name, const std::function<MeshPtr()>& build) {
  struct Library {
    std::map<std::string, MeshPtr, std::less<>> meshes;
  };
  auto& meshes = ProcessState<Library>().meshes;
  if (const auto found = meshes.find(name); found != meshes.end()) return found->second;
  return meshes.emplace(name, build()).first->second;
}

}  // namespace orvessa
