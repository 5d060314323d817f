/*
 * Builds flat-faced and rounded solids as MeshBuilders centred on the origin. Corners are listed
 * clockwise as seen from outside, which both the visible side and the computed normals depend on.
 * The two boxes share one table of face axes, while Extrusion first turns its outline clockwise
 * and then has Triangulate cut the caps.
 */
#include <array>
#include <stdexcept>

#include "platform/render/meshes/shapes.h"

namespace orvessa::shapes {
namespace {

/// The axes of a box's face as seen from outside.
struct Face {
  Vector3 right, up;
  // Right (1, 0, 0) and up (0, 1, 0) give (0, 0, -1), the side a viewer at negative z sees.
  Vector3 Normal() const { return Cross(up, right); }
};
// In order, these faces look towards -z, +z, +x, -x, +y and -y.
constexpr std::array<Face, 6> kFaces{{{Vector3::Right(), Vector3::Up()},
                                      {Vector3::Left(), Vector3::Up()},
                                      {Vector3::Forward(), Vector3::Up()},
                                      {Vector3::Back(), Vector3::Up()},
                                      {Vector3::Right(), Vector3::Forward()},
                                      {Vector3::Right(), Vector3::Back()}}};

/// Positive when a, b, c turn anticlockwise.
float Turn(Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

/// Cuts a clockwise outline into clockwise triangles by clipping ears.
std::vector<std::array<Vector2, 3>> Triangulate(std::vector<Vector2> outline) {
  std::vector<std::array<Vector2, 3>> triangles;
  std::size_t at = 0;
  // `misses` counts the corners refused since the last cut; once it exceeds the corners that are
  // left, a full round has found no ear.
  for (std::size_t misses = 0; outline.size() >= 3; at = (at + 1) % outline.size()) {
    const std::size_t count = outline.size();
    const Vector2 a = outline[(at + count - 1) % count], b = outline[at], c = outline[(at + 1) % count];
    // Points equal to a corner of the candidate are ignored by value, so a repeated point does not
    // block its own ear. Points on an edge do block.
    const auto blocks = [&](Vector2 p) {
      return p != a && p != b && p != c && Turn(a, b, p) <= 0 && Turn(b, c, p) <= 0 && Turn(c, a, p) <= 0;
    };
    const float turn = Turn(a, b, c);
    // A corner with no turn is a straight run or a repeated point: it is dropped without a
    // triangle. A negative turn is a convex corner, which may be cut when no other point lies in
    // it.
    if (turn == 0 || (turn < 0 && std::ranges::none_of(outline, blocks))) {
      if (turn < 0) triangles.push_back({a, b, c});
      outline.erase(outline.begin() + static_cast<std::ptrdiff_t>(at));
      misses = 0;
    } else if (++misses > count) {
      if (count == 3) break;  // A sliver that rounding has turned over.
      throw std::invalid_argument("The outline crosses itself");
    }
  }
  return triangles;
}

}  // namespace

MeshBuilder Quad(Vector2 size) {
  const auto [x, y] = size / 2;
  return MeshBuilder().AddQuad({-x, -y, 0}, {-x, y, 0}, {x, y, 0}, {x, -y, 0});
}

MeshBuilder Box(Vector3 size) {
  MeshBuilder box;
  for (const Face& face : kFaces) {
    // Components of 1 or -1 are scaled by half the size: for size (2, 1, 4), the first corner of
    // the first face is (-1, -0.5, -2).
    const auto corner = [&](float x, float y) { return Scale(face.Normal() + face.right * x + face.up * y, size / 2); };
    box.AddQuad(corner(-1, -1), corner(-1, 1), corner(1, 1), corner(1, -1));
  }
  return box;
}

MeshBuilder RoundedBox(Vector3 size, float radius, int steps) {
  steps = std::max(steps, 1);
  // A radius above half the shortest side would turn `core` negative and the box inside out.
  radius = Clamp(radius, 0, std::min({size.x, size.y, size.z}) / 2);
  const Vector3 core = size / 2 - Vector3::One() * radius;
  // Each face reaches half-way round its edges: `steps` strips on either side of a flat middle.
  const int lines = 2 * (steps + 1);
  const auto side = [&](int line) { return line <= steps ? -1.0f : 1.0f; };
  // The tangent spaces the strips evenly by angle: two steps give -1, -0.41, 0, 0, 0.41, 1. The
  // outermost is exactly 1 instead of a rounded tangent, so that neighbouring faces compute the
  // same border.
  const auto lean = [&](int line) {
    const int strips = line <= steps ? steps - line : line - steps - 1;
    return side(line) *
           (strips == steps ? 1 : std::tan(kPi / 4 * static_cast<float>(strips) / static_cast<float>(steps)));
  };
  MeshData mesh;
  for (const Face& face : kFaces) {
    for (int row = 0; row < lines; ++row) {
      for (int column = 0; column < lines; ++column) {
        const Vector3 normal = (face.Normal() + face.right * lean(column) + face.up * lean(row)).Normalized();
        // The inner box's corner pushed out along the normal; the two middle lines share a normal
        // but sit on opposite sides, which leaves the flat part between them.
        const Vector3 position =
            Scale(face.Normal() + face.right * side(column) + face.up * side(row), core) + normal * radius;
        const Vector3 share{position.x / size.x, position.y / size.y, position.z / size.z};
        const auto at = static_cast<std::uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back({position, normal, {}, {Dot(share, face.right) + 0.5f, Dot(share, face.up) + 0.5f}});
        // Wraps round in row 0, where it is not used.
        const std::uint32_t below = at - lines;
        if (row > 0 && column > 0)
          mesh.indices.insert(mesh.indices.end(), {below - 1, at - 1, at, below - 1, at, below});
      }
    }
  }
  return MeshBuilder(std::move(mesh));
}

MeshBuilder Extrusion(std::vector<Vector2> outline, float depth) {
  const std::size_t count = outline.size();
  float area = 0;
  // Sums twice the signed area, of which only the sign matters: positive means anticlockwise, and
  // Triangulate needs clockwise.
  for (std::size_t i = 0; i < count; ++i) area += Turn({}, outline[i], outline[(i + 1) % count]);
  if (area > 0) std::ranges::reverse(outline);

  const auto front = [&](Vector2 point) { return Vector3::From(point, -depth / 2); };
  const auto back = [&](Vector2 point) { return Vector3::From(point, depth / 2); };
  MeshBuilder solid;
  for (const auto& [a, b, c] : Triangulate(outline)) {
    // The back cap swaps two corners so that it faces away from the front one.
    solid.AddTriangle(front(a), front(b), front(c)).AddTriangle(back(a), back(c), back(b));
  }
  for (std::size_t i = 0; i < count; ++i) {
    const Vector2 from = outline[i], to = outline[(i + 1) % count];
    solid.AddQuad(front(from), back(from), back(to), front(to));
  }
  return solid;
}

MeshBuilder Star(float radius, float depth, int points, float innerShare) {
  const auto corner = [&](int index) {
    // The remainder makes the corner after the last one exactly the first, which closes the rim.
    // With five points the corners are 36 degrees apart, tips at even indices and notches at odd
    // ones.
    const float angle = kPi * static_cast<float>(index % (2 * points)) / static_cast<float>(points);
    return Vector3{std::sin(angle), std::cos(angle), 0} * (index % 2 ? radius * innerShare : radius);
  };
  MeshBuilder star;
  for (int i = 0; i < 2 * points; ++i) {
    // The rim lies at z = 0 and only the centres are raised, so the star thins to an edge and
    // needs no side walls.
    star.AddTriangle({0, 0, -depth / 2}, corner(i), corner(i + 1))
        .AddTriangle({0, 0, depth / 2}, corner(i + 1), corner(i));
  }
  return star;
}

}  // namespace orvessa::shapes
