/*
 * Checks generated shapes by measuring them: the volume their triangles enclose is compared with
 * the formula for the solid, and vertex normals with the faces they belong to. Builders are passed
 * by value and chained, and Data gives the finished vertices and indices. Two smaller tests cover
 * normals after a deformation and a mesh's bounds after an edit.
 */
#include <gtest/gtest.h>

#include "platform/render/meshes/shapes.h"
#include "support/math_matchers.h"

namespace orvessa {
namespace {

using namespace shapes;
using test::Near;

template <class Visit>
void ForEachTriangle(const MeshData& mesh, Visit visit) {
  // The number of indices has to be a multiple of three; `at` only guards against an index beyond
  // the vertices.
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    visit(mesh.vertices.at(mesh.indices[i]), mesh.vertices.at(mesh.indices[i + 1]),
          mesh.vertices.at(mesh.indices[i + 2]));
  }
}

/// Right only for a closed surface that faces outwards: a hole or a turned face shows, the more so away from the
/// origin.
float Volume(MeshBuilder model) {
  double volume = 0;
  // Adds up the signed tetrahedra between the origin and each triangle. Without the move, a
  // missing face whose plane runs through the origin would add nothing and go unnoticed.
  ForEachTriangle(model.Move({3, 4, 5}).Data(), [&](const Vertex& a, const Vertex& b, const Vertex& c) {
    volume += Dot(a.position, Cross(b.position, c.position)) / 6.0;
  });
  return static_cast<float>(volume);
}

TEST(Shapes, AreClosedFaceOutwardsAndHaveTheirVolume) {
  // An L of area 3, so 6 when drawn out by 2, with an extra point at (1, 0) in the middle of a
  // straight side.
  const std::vector<Vector2> corner{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  const struct {
    const char* name;
    MeshBuilder model;
    float volume;
    // A share of the volume, not an amount. Round shapes fall a little short of their formula: a
    // circle of 48 sides lacks about 0.3% of its area.
    float tolerance = 0.02f;
  } cases[] = {
      {"box", Box({1, 2, 3}), 6},
      {"rounded box", RoundedBox({2, 2, 2}, 0.5f, 4), 1 + 3 + 3 * kPi / 4 + kPi / 6},
      {"sphere", Sphere(1, 48), 4 * kPi / 3},
      {"dome", Dome(1, 48), 2 * kPi / 3},
      {"icosphere", Icosphere(1, 3), 4 * kPi / 3},
      {"capsule", Capsule(1, 3, 48), 7 * kPi / 3},
      {"cylinder", Cylinder(1, 2, 48), 2 * kPi},
      {"cone", Cone(1, 3, 48), kPi},
      {"torus", Torus(2, 0.5f, 48, 32), kPi * kPi},
      {"bent tube", Tube({{0, 0, 0}, {1, 0, 0}, {2, 0, 0.1f}, {3, 0, 0.3f}}, 0.5f, -1, 48), 3.025f * kPi / 4},
      {"concave extrusion", Extrusion(corner, 2), 6},
      {"clockwise extrusion", Extrusion({corner.rbegin(), corner.rend()}, 2), 6},
      {"star", Star(1, 3, 2, 1), 2},
      {"mirrored", Box({1, 1, 1}).Move({2, 0, 0}).MirrorX(), 2},
      {"stretched and turned", Sphere(1, 48).Scale({-2, 1, 0.5f}).Rotate({10, 20, 30}), 4 * kPi / 3},
      {"tapered", Box({2, 3, 2}).Taper(0.5f), 7},
      {"repeated", Box({1, 1, 1}).Repeat(2, {2, 0, 0}).RepeatAround(3), 6},
      {"rock", Rock(1, 5), 3, 0.5f},
      {"island", Island(2, 2, 1, {}, {}), 13, 0.3f},
  };
  for (const auto& [name, model, volume, tolerance] : cases) {
    SCOPED_TRACE(name);
    EXPECT_NEAR(Volume(model), volume, volume * tolerance);
    int badNormals = 0;
    ForEachTriangle(model.Data(), [&](const Vertex& a, const Vertex& b, const Vertex& c) {
      const Vector3 face = Cross(b.position - a.position, c.position - a.position).Normalized();
      for (const Vertex& v : {a, b, c})
        badNormals += !(std::abs(v.normal.Length() - 1) < 1e-3f && Dot(v.normal, face) > 0.9f);
    });
    EXPECT_EQ(badNormals, 0);
  }
}

TEST(MeshBuilder, DeformingKeepsRoundSeamsRoundAndSharpEdgesSharp) {
  const MeshBuilder grown = Sphere(1, 24).Deform([](Vector3 p) { return p * 2; });
  // Doubled, the sphere has radius 2, so half a position is the exact normal, at the seam too,
  // where vertices lie on top of each other.
  for (const Vertex& vertex : grown.Data().vertices) EXPECT_THAT(vertex.normal, Near(vertex.position / 2, 0.02f));

  MeshBuilder box = Box({2, 2, 2}).Deform([](Vector3 p) { return p * 2; });
  EXPECT_THAT(box.Data().vertices[0].normal, Near(Vector3::Back()));
  // Smoothing joins the three faces that meet at this corner, so its normal turns from straight
  // back to the diagonal.
  EXPECT_THAT(box.Smooth().Data().vertices[0].normal, Near(-Vector3::One().Normalized()));
}

TEST(Mesh, NoticesEdits) {
  Mesh mesh(Box({2, 2, 2}).AddSubMesh(Quad({1, 1})).Data());
  // The box takes 6 faces * 2 triangles * 3 = 36 indices, and the quad's 6 follow.
  EXPECT_EQ(mesh.SubMeshRange(1), std::make_pair(size_t{36}, size_t{6}));
  EXPECT_THROW(mesh.SubMeshRange(2), std::out_of_range);
  // Reading the bounds before the edit matters: a value kept from here would show up as a stale 1
  // below.
  EXPECT_EQ(mesh.LocalBounds().Max().x, 1);
  mesh.Edit().vertices[0].position.x = 5;
  EXPECT_EQ(mesh.LocalBounds().Max().x, 5);
}

}  // namespace
}  // namespace orvessa
