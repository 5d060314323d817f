/*
 * Builds and reshapes a mesh through chained calls that change `data_` in place and return the
 * builder. Calls take effect in the order written, and since turning and scaling work about the
 * origin, moving before or after them gives different results. Steps that colour or shade whole
 * faces go through ForEachFace, which first gives every triangle its own three vertices. Steps
 * that change shape also see to the normals and, when they mirror, to the winding.
 */
#include "platform/render/meshes/mesh_builder.h"

#include "platform/core/errors.h"
#include "platform/render/meshes/noise.h"

namespace orvessa {
namespace {

// A direction without length falls back to up, so degenerate faces get a usable normal instead of
// a division by zero.
Vector3 UnitLength(Vector3 direction) {
  const float length = direction.Length();
  return length > 0 ? direction / length : Vector3::Up();
}

Vector3 FaceNormal(Vector3 a, Vector3 b, Vector3 c) { return UnitLength(Cross(b - a, c - a)); }

}  // namespace

// Takes over vertices and indices only: the other's sub-mesh starts and blend shapes are left
// behind, and its triangles join the last sub-mesh here.
MeshBuilder& MeshBuilder::Add(const MeshBuilder& other) {
  // Inserting a vector into itself would read from memory that is being moved, so the builder is
  // copied first.
  if (&other == this) return Add(MeshBuilder(other));
  const auto first = static_cast<std::uint32_t>(data_.vertices.size());
  data_.vertices.insert(data_.vertices.end(), other.data_.vertices.begin(), other.data_.vertices.end());
  // Indices shift by the vertices already present: with 4 of them, index 2 becomes 6.
  for (std::uint32_t index : other.data_.indices) data_.indices.push_back(first + index);
  return *this;
}

MeshBuilder& MeshBuilder::AddSubMesh(const MeshBuilder& other) {
  // The start has to be noted before Add appends the indices.
  data_.subMeshStarts.push_back(static_cast<std::uint32_t>(data_.indices.size()));
  return Add(other);
}

MeshBuilder& MeshBuilder::AddTriangle(Vector3 a, Vector3 b, Vector3 c) {
  for (Vector3 corner : {a, b, c}) {
    data_.indices.push_back(static_cast<std::uint32_t>(data_.vertices.size()));
    data_.vertices.push_back({corner, FaceNormal(a, b, c)});
  }
  return *this;
}

MeshBuilder& MeshBuilder::AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
  // The cross product of the diagonals gives one normal for the whole quad, even if its corners do
  // not lie in one plane or two of them coincide.
  const Vector3 normal = UnitLength(Cross(c - a, d - b));
  data_.AddQuad({a, normal, {}, {0, 0}}, {b, normal, {}, {0, 1}}, {c, normal, {}, {1, 1}}, {d, normal, {}, {1, 0}});
  return *this;
}

MeshBuilder& MeshBuilder::Move(Vector3 offset) {
  for (Vertex& vertex : data_.vertices) vertex.position += offset;
  return *this;
}

MeshBuilder& MeshBuilder::Rotate(Vector3 degrees) { return Turn(Quaternion::Euler(degrees)); }

MeshBuilder& MeshBuilder::Turn(Quaternion rotation) {
  for (Vertex& vertex : data_.vertices) {
    vertex.position = rotation * vertex.position;
    vertex.normal = rotation * vertex.normal;
  }
  return *this;
}

MeshBuilder& MeshBuilder::Scale(Vector3 factors) {
  const auto [x, y, z] = factors;
  const float handedness = Sign(x * y * z);
  for (Vertex& vertex : data_.vertices) {
    vertex.position = orvessa::Scale(vertex.position, factors);
    // Normals scale by the products of the other two factors, which keeps them square to the
    // surface without dividing by a factor that may be 0. Stretching x by 2 turns the direction
    // (1, 1, 0) into (1, 2, 0). `handedness` cancels the sign that mirroring adds.
    vertex.normal = UnitLength(orvessa::Scale(vertex.normal, {y * z, x * z, x * y}) * handedness);
  }
  // Mirroring turns clockwise corners anticlockwise, so the faces would show their inner side.
  if (handedness < 0) ReverseWinding();
  return *this;
}

MeshBuilder& MeshBuilder::Ground() { return Move({0, -LocalBounds().Min().y, 0}); }

// The groups are taken before anything moves, so hard edges stay hard even where `place` brings
// vertices together.
MeshBuilder& MeshBuilder::Deform(const std::function<Vector3(Vector3)>& place) {
  // Vertices that share place and normal, such as the two sides of a seam, go on sharing a normal.
  const std::vector<std::size_t> groups = data_.GroupVertices(/*byNormalToo=*/true);
  for (Vertex& vertex : data_.vertices) vertex.position = place(vertex.position);
  data_.AverageNormals(groups);
  return *this;
}

MeshBuilder& MeshBuilder::Taper(float topScale) {
  // Measured once, before the vertices start to move. With `topScale` 0.5, a point at half height
  // is scaled by 0.75 towards the y axis.
  const Bounds bounds = LocalBounds();
  return Deform(
      [&](Vector3 p) { return (p * Lerp(1, topScale, InverseLerp(bounds.Min().y, bounds.Max().y, p.y))).WithY(p.y); });
}

MeshBuilder& MeshBuilder::Roughen(float metres, int seed) {
  const std::vector<std::size_t> groups = data_.GroupVertices(/*byNormalToo=*/false);
  for (std::size_t i = 0; i < groups.size(); ++i) {
    // Vertices in one place share a group and so a shift, which keeps the surface closed. Group 4
    // draws its three axes from 12, 13 and 14.
    const auto shift = [&](int axis) { return Scatter(static_cast<int>(groups[i]) * 3 + axis, seed) * 2 - 1; };
    data_.vertices[i].position += Vector3{shift(0), shift(1), shift(2)} * metres;
  }
  return Flat();
}

MeshBuilder& MeshBuilder::MirrorX() { return Add(MeshBuilder(*this).Scale({-1, 1, 1})); }

MeshBuilder& MeshBuilder::RepeatAround(int count) {
  // Copied before the loop, since `*this` grows with each round. A count of 4 adds turns of 90,
  // 180 and 270 degrees.
  const MeshBuilder one = *this;
  for (int i = 1; i < count; ++i) Add(MeshBuilder(one).Rotate({0, 360.0f * i / count, 0}));
  return *this;
}

MeshBuilder& MeshBuilder::Repeat(int count, Vector3 step) {
  const MeshBuilder one = *this;
  for (int i = 1; i < count; ++i) Add(MeshBuilder(one).Move(step * static_cast<float>(i)));
  return *this;
}

// ForEachFace sets the face normals itself, so the visitor has nothing left to do.
MeshBuilder& MeshBuilder::Flat() {
  ForEachFace([](std::span<Vertex, 3>) {});
  return *this;
}

MeshBuilder& MeshBuilder::Smooth() {
  data_.SmoothNormals();
  return *this;
}

MeshBuilder& MeshBuilder::InsideOut() {
  // Normals drive the lighting and winding decides the visible side, so both must flip together.
  for (Vertex& vertex : data_.vertices) vertex.normal = -vertex.normal;
  ReverseWinding();
  return *this;
}

MeshBuilder& MeshBuilder::Paint(Color color) {
  for (Vertex& vertex : data_.vertices) vertex.color = color;
  return *this;
}

MeshBuilder& MeshBuilder::Paint(const std::function<Color(const Vertex&)>& color) {
  for (Vertex& vertex : data_.vertices) vertex.color = color(vertex);
  return *this;
}

MeshBuilder& MeshBuilder::PaintByHeight(Color bottom, Color top) {
  const Bounds bounds = LocalBounds();
  return Paint(
      [&](const Vertex& v) { return Lerp(bottom, top, InverseLerp(bounds.Min().y, bounds.Max().y, v.position.y)); });
}

MeshBuilder& MeshBuilder::PaintFaces(const std::function<Color(Vector3, Vector3)>& color) {
  ForEachFace([&](std::span<Vertex, 3> face) {
    const Color paint = color((face[0].position + face[1].position + face[2].position) / 3, face[0].normal);
    for (Vertex& vertex : face) vertex.color = paint;
  });
  return *this;
}

MeshBuilder& MeshBuilder::PaintTops(Color color, float degrees) {
  // Splitting the faces first keeps the paint from bleeding over an edge. For 60 degrees the limit
  // is a normal y of 0.5; steeper faces keep their colour.
  Flat();
  return Paint([&](const Vertex& v) { return v.normal.y > std::cos(degrees * kDegToRad) ? color : v.color; });
}

MeshBuilder& MeshBuilder::Speckle(float amount, int seed) {
  int index = 0;
  ForEachFace([&](std::span<Vertex, 3> face) {
    // The same factor for a whole face: with `amount` 0.2, a scatter value of 0.75 gives 1.1.
    const float brightness = 1 + amount * (Scatter(index++, seed) * 2 - 1);
    for (Vertex& vertex : face) vertex.color = vertex.color * brightness;
  });
  return *this;
}

MeshBuilder& MeshBuilder::Glow(float amount) {
  for (Vertex& vertex : data_.vertices) vertex.glow = amount;
  return *this;
}

// Offsets are matched to vertices by position in the list, so call this after the steps that add,
// split or move vertices.
MeshBuilder& MeshBuilder::AddBlendShape(std::string name, const std::function<Vector3(Vector3)>& place) {
  BlendShape& shape = data_.blendShapes.emplace_back(BlendShape{std::move(name)});
  for (const Vertex& vertex : data_.vertices) shape.offsets.push_back(place(vertex.position) - vertex.position);
  return *this;
}

void MeshBuilder::ReverseWinding() {
  for (std::size_t i = 0; i + 2 < data_.indices.size(); i += 3) std::swap(data_.indices[i + 1], data_.indices[i + 2]);
}

// Rebuilds the vertices with one per index, in index order: a cube of 8 vertices and 36 indices
// ends with 36 vertices. The number and order of indices stay the same, so sub-mesh starts remain
// valid. `visit` must write to the span it is given, because `data_.vertices` is replaced
// afterwards.
void MeshBuilder::ForEachFace(const std::function<void(std::span<Vertex, 3>)>& visit) {
  std::vector<Vertex> corners;
  corners.reserve(data_.indices.size());
  for (std::uint32_t& index : data_.indices) {
    corners.push_back(At(data_.vertices, index));
    index = static_cast<std::uint32_t>(corners.size() - 1);
  }
  for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
    const std::span<Vertex, 3> face(&corners[i], 3);
    const Vector3 normal = FaceNormal(face[0].position, face[1].position, face[2].position);
    for (Vertex& vertex : face) vertex.normal = normal;
    visit(face);
  }
  data_.vertices = std::move(corners);
}

}  // namespace orvessa
