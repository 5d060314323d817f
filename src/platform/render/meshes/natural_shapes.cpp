/*
 * Builds a ball, a boulder, a landscape and a floating island, taking their irregularity from
 * seeded noise rather than from chance. The ball and the landscape are put together triangle by
 * triangle, the boulder distorts a ball, and the island distorts a spun profile. The order of the
 * chained steps matters: the island is painted last because its colours depend on where the faces
 * have ended up.
 */
#include <stdexcept>

#include "platform/render/meshes/noise.h"
#include "platform/render/meshes/shapes.h"

namespace orvessa::shapes {
namespace {

/// Adds a triangle of the unit sphere, split into four `splits` times.
void AddSpherePatch(MeshBuilder& mesh, Vector3 a, Vector3 b, Vector3 c, int splits) {
  if (splits <= 0) {
    mesh.AddTriangle(a, b, c);
    return;
  }
  // The new corners are pushed out to radius 1. A neighbouring patch gets the same midpoint from
  // the same two corners, in either order, so no cracks open.
  const Vector3 ab = (a + b).Normalized(), bc = (b + c).Normalized(), ca = (c + a).Normalized();
  AddSpherePatch(mesh, a, ab, ca, splits - 1);
  AddSpherePatch(mesh, ab, b, bc, splits - 1);
  AddSpherePatch(mesh, ca, bc, c, splits - 1);
  AddSpherePatch(mesh, ab, bc, ca, splits - 1);
}

}  // namespace

MeshBuilder Icosphere(float radius, int detail) {
  // Between the poles lie two rings of five corners; counted together they zigzag round the equator.
  const auto corner = [](int index) {
    const float angle = kPi / 5 * static_cast<float>(index % 10);
    return Vector3{std::cos(angle), index % 2 ? -0.5f : 0.5f, std::sin(angle)}.Normalized();
  };
  MeshBuilder ball;
  // Each of the five passes adds a top triangle, two of the belt and a bottom one, 20 in all. The
  // last pass asks for corners 10 and 11, which wrap to 0 and 1.
  for (int i = 0; i < 10; i += 2) {
    AddSpherePatch(ball, corner(i), Vector3::Up(), corner(i + 2), detail);
    AddSpherePatch(ball, corner(i), corner(i + 2), corner(i + 1), detail);
    AddSpherePatch(ball, corner(i + 1), corner(i + 2), corner(i + 3), detail);
    AddSpherePatch(ball, corner(i + 1), corner(i + 3), Vector3::Down(), detail);
  }
  return ball.Scale(radius);
}

MeshBuilder Rock(float radius, int seed, float roughness, int detail) {
  const Vector3 build{0.85f + 0.3f * Scatter(0, seed), 0.7f + 0.25f * Scatter(1, seed),
                      0.85f + 0.3f * Scatter(2, seed)};
  // Noise acts on the unit ball, so a seed gives the same form at every radius. At roughness 0.25
  // the bulge factor stays within 0.6 to 1.4. The corner shift halves with each level of detail,
  // as the edges roughly do.
  return Icosphere(1, detail)
      .Deform([&](Vector3 p) { return p * (1 + 1.6f * roughness * Noise3D(p * 1.4f, seed, 2)); })
      .Roughen(roughness * 0.5f / std::exp2(static_cast<float>(detail)), seed)
      .Scale(build * radius);
}

MeshBuilder Terrain(Vector2 size, float cellSize, const std::function<float(float, float)>& height) {
  // The negated test refuses NaN as well.
  if (!(cellSize > 0)) throw std::invalid_argument("A terrain's cells need a size");
  // Cells stretch to fill `size`: 10 m at a cell size of 3 gives 3 columns of 3.33 m.
  const int columns = std::max(1, RoundToInt(size.x / cellSize));
  const int rows = std::max(1, RoundToInt(size.y / cellSize));
  // Cells compute shared corners separately, so `height` must answer the same for the same point,
  // or gaps open.
  const auto corner = [&](int column, int row) {
    const float x = size.x * (static_cast<float>(column) / columns - 0.5f);
    const float z = size.y * (static_cast<float>(row) / rows - 0.5f);
    return Vector3{x, height(x, z), z};
  };
  MeshBuilder land;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const Vector3 a = corner(column, row), b = corner(column, row + 1);
      const Vector3 c = corner(column + 1, row + 1), d = corner(column + 1, row);
      // The cell's number picks its diagonal, so that the facets do not all run one way.
      if (Scatter(row * columns + column) < 0.5f) {
        land.AddTriangle(a, b, c).AddTriangle(a, c, d);
      } else {
        land.AddTriangle(a, b, d).AddTriangle(b, c, d);
      }
    }
  }
  return land;
}

MeshBuilder Island(float radius, float depth, int seed, Color top, Color rock) {
  const float turf = std::min(depth * 0.14f, radius * 0.1f);
  const auto ragged = [&](Vector3 p) {
    const Vector3 sample = p / radius * 1.7f;
    // Stays 0 down to the turf's lower edge, then reaches 1 a third of `depth` further down. This
    // keeps the top level.
    const float below = Clamp01((-p.y - turf) / depth * 3);
    const float outline = 1 + 0.14f * Noise3D(sample.WithY(0), seed) + 0.25f * below * Noise3D(sample * 1.7f, seed + 1);
    return (p * outline).WithY(p.y + below * depth * 0.12f * Noise3D(sample * 2, seed + 2));
  };
  const std::vector<Vector2> profile{{0, -depth},
                                     {radius * 0.3f, -depth * 0.78f},
                                     {radius * 0.64f, -depth * 0.52f},
                                     {radius * 0.88f, -depth * 0.27f},
                                     {radius * 0.98f, -turf},
                                     {radius * 1.06f, -turf},
                                     {radius * 1.06f, -turf * 0.35f},
                                     {radius, 0},
                                     {radius * 0.55f, 0},
                                     {0, 0}};
  return Lathe(profile, 14)
      .Deform(ragged)
      .PaintFaces([&](Vector3 centre, Vector3) {
        // The 1% margin lets the lip's underside, which lies at -turf, count as top despite
        // rounding.
        return centre.y > -turf * 1.01f ? top : Lerp(rock, rock * 0.85f, -centre.y / depth);
      })
      .Speckle(0.025f, seed);
}

}  // namespace orvessa::shapes
