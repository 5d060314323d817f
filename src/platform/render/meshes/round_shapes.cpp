/*
 * Builds round models as rings of vertices, each ring joined to the one before it. Most shapes
 * only describe a profile and leave the rings to Lathe, while Tube lays its own along a path. A
 * ring has one vertex more than it has sides, because the seam needs both ends of the texture.
 * JoinRings looks at the last two rings in the mesh, so it must be called right after the ring
 * that is to be connected.
 */
#include "platform/render/meshes/shapes.h"

namespace orvessa::shapes {
namespace {

/// A point of the unit circle; whole turns give exactly the same point, so seams close.
Vector2 OnCircle(int step, int steps) {
  const float angle = 2 * kPi * static_cast<float>(step % steps) / static_cast<float>(steps);
  return {std::cos(angle), std::sin(angle)};
}

/// Adds the points of an arc, with 0 degrees pointing away from the axis and 90 up.
void AddArc(std::vector<Vector2>& profile, Vector2 centre, float radius, float from, float to, int steps) {
  for (int i = 0; i <= steps; ++i) {
    const float degrees = Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps));
    // The cosine of 90 degrees in floats is not quite 0. An exact 0 lets Lathe recognise the pole
    // and JoinRings see that the ring has collapsed.
    const float outwards = std::abs(degrees) == 90 ? 0 : std::cos(degrees * kDegToRad);
    profile.push_back(centre + Vector2{outwards, std::sin(degrees * kDegToRad)} * radius);
  }
}

/// Joins the last two rings of `sides + 1` vertices, leaving out triangles that have collapsed at a pole.
void JoinRings(MeshData& mesh, int sides) {
  // With 8 sides and 18 vertices, the upper ring starts at 9 and the lower at 0.
  const auto upper = static_cast<std::uint32_t>(mesh.vertices.size() - (sides + 1));
  const std::uint32_t lower = upper - (sides + 1);
  const auto isOpen = [&](std::uint32_t at) { return mesh.vertices[at].position != mesh.vertices[at + 1].position; };
  for (int i = 0; i < sides; ++i) {
    if (isOpen(upper + i)) mesh.indices.insert(mesh.indices.end(), {lower + i, upper + i, upper + i + 1});
    if (isOpen(lower + i)) mesh.indices.insert(mesh.indices.end(), {lower + i, upper + i + 1, lower + i + 1});
  }
}

// Rounds up: 16 sides give 4 steps, 17 give 5. The minimum of 2 keeps turns within an arc at 45
// degrees, below Lathe's default crease of 50, so even a coarse Dome stays smooth.
int QuarterSteps(int sides) { return std::max(2, (sides + 3) / 4); }

constexpr float kNoCrease = 179;

}  // namespace

// Walks the profile upwards and gives each point one ring if its corner is smooth, or two in the
// same place with different normals if it is creased. Fewer than two distinct points give an empty
// model.
MeshBuilder Lathe(const std::vector<Vector2>& profile, int sides, float creaseDegrees) {
  sides = std::max(sides, 3);
  std::vector<Vector2> points = profile;
  // Repeated points would make segments of length 0, by which segmentNormal would divide.
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 2) return {};
  const int last = static_cast<int>(points.size()) - 1;
  // A profile that returns to its first point, like that of Torus, has neighbours across the join,
  // so its normals blend there too.
  const bool closed = points.front() == points.back();
  const auto segmentNormal = [&](int segment) {
    // The direction turned clockwise: a segment going straight up, (0, 1), gets the normal (1, 0),
    // away from the axis. A profile listed from the top down would face inwards.
    const Vector2 along = points[segment + 1] - points[segment];
    return Vector2{along.y, -along.x} / along.Length();
  };

  MeshData mesh;
  const auto addRing = [&](int index, Vector2 normal) {
    const auto [radius, height] = points[index];
    for (int i = 0; i <= sides; ++i) {
      const Vector2 round = OnCircle(i, sides);
      mesh.vertices.push_back({.position = {radius * round.x, height, radius * round.y},
                               .normal = {normal.x * round.x, normal.y, normal.x * round.y},
                               .uv = {static_cast<float>(i) / sides, static_cast<float>(index) / last}});
    }
  };
  for (int index = 0; index <= last; ++index) {
    Vector2 before = segmentNormal(index > 0 ? index - 1 : closed ? last - 1 : 0);
    Vector2 after = segmentNormal(index < last ? index : closed ? 0 : last - 1);
    // At a pole the profile meets its own mirror image.
    if (points[index].x == 0 && index == 0) before.x = -after.x;
    if (points[index].x == 0 && index == last) after.x = -before.x;
    const bool creased = Angle(before, after) > creaseDegrees;
    if (!creased) before = after = (before + after).Normalized();
    if (index > 0) {
      addRing(index, before);
      JoinRings(mesh, sides);
    }
    // The second ring of a crease starts the next segment. It is not joined to the first, as both
    // lie in the same place.
    if (index < last && (index == 0 || creased)) addRing(index, after);
  }
  return MeshBuilder(std::move(mesh));
}

MeshBuilder Sphere(float radius, int sides) {
  std::vector<Vector2> profile;
  AddArc(profile, {}, radius, -90, 90, 2 * QuarterSteps(sides));
  return Lathe(profile, sides, kNoCrease);
}

MeshBuilder Dome(float radius, int sides) {
  std::vector<Vector2> profile{{0, 0}};
  AddArc(profile, {}, radius, 0, 90, QuarterSteps(sides));
  return Lathe(profile, sides);
}

MeshBuilder Capsule(float radius, float height, int sides) {
  // A height below two radii leaves no straight part, and the result is a sphere.
  const float half = std::max(0.0f, height / 2 - radius);
  std::vector<Vector2> profile;
  AddArc(profile, {0, -half}, radius, -90, 0, QuarterSteps(sides));
  AddArc(profile, {0, half}, radius, 0, 90, QuarterSteps(sides));
  return Lathe(profile, sides, kNoCrease);
}

MeshBuilder Frustum(float bottomRadius, float topRadius, float height, int sides) {
  const float half = height / 2;
  // For a cone the last two points coincide and Lathe drops one. The crease of 1 degree keeps the
  // rims sharp and the slope's own normals at the tip.
  return Lathe({{0, -half}, {bottomRadius, -half}, {topRadius, half}, {0, half}}, sides, 1);
}

MeshBuilder Cylinder(float radius, float height, int sides) { return Frustum(radius, radius, height, sides); }
MeshBuilder Cone(float radius, float height, int sides) { return Frustum(radius, 0, height, sides); }

MeshBuilder Torus(float radius, float tubeRadius, int sides, int tubeSides) {
  tubeSides = std::max(tubeSides, 3);
  std::vector<Vector2> profile;
  // OnCircle wraps the last step to the first, so the profile closes exactly.
  for (int i = 0; i <= tubeSides; ++i) profile.push_back(Vector2{radius, 0} + OnCircle(i, tubeSides) * tubeRadius);
  return Lathe(profile, sides, kNoCrease);
}

// Running from the rim inwards makes the normal point up.
MeshBuilder Disc(float radius, float innerRadius, int sides) { return Lathe({{radius, 0}, {innerRadius, 0}}, sides); }

MeshBuilder Crystal(float radius, float height) {
  return Lathe({{0, 0}, {radius * 0.7f, 0}, {radius, height * 0.7f}, {0, height}}, 6).Flat();
}

MeshBuilder Tube(const std::vector<Vector3>& path, float radius, float endRadius, int sides) {
  if (path.size() < 2) return {};
  if (endRadius < 0) endRadius = radius;
  sides = std::max(sides, 3);
  const std::size_t last = path.size() - 1;
  MeshData mesh;
  Quaternion frame;
  const auto addRing = [&](Vector3 centre, float size, float cap, float share) {
    for (int i = 0; i <= sides; ++i) {
      const Vector2 round = OnCircle(i, sides);
      const Vector3 outwards = frame * Vector3{round.x, 0, round.y};
      const Vector3 normal = cap == 0 ? outwards : frame * Vector3{0, cap, 0};
      mesh.vertices.push_back({centre + outwards * size, normal, {}, {static_cast<float>(i) / sides, share}});
    }
  };
  for (std::size_t i = 0; i <= last; ++i) {
    const Vector3 along = path[std::min(i + 1, last)] - path[i > 0 ? i - 1 : 0];
    // Turns the previous frame by just the bend in the path, rather than starting afresh, so that
    // successive rings do not twist against each other. Inner points use the direction between
    // their two neighbours.
    frame = Quaternion::FromToRotation(frame * Vector3::Up(), along) * frame;
    const float share = static_cast<float>(i) / static_cast<float>(last);
    // The starting cap has its own two rings, from the centre to the rim, with normals facing back
    // along the path. The wall then begins with a fresh ring, which keeps the edge sharp.
    if (i == 0) {
      addRing(path[i], 0, -1, 0);
      addRing(path[i], radius, -1, 0);
      JoinRings(mesh, sides);
    }
    addRing(path[i], Lerp(radius, endRadius, share), 0, share);
    if (i > 0) JoinRings(mesh, sides);
  }
  // With an `endRadius` of 0 both rings of this cap shrink to a point, and JoinRings adds nothing.
  addRing(path[last], endRadius, 1, 1);
  addRing(path[last], 0, 1, 1);
  JoinRings(mesh, sides);
  return MeshBuilder(std::move(mesh));
}

}  // namespace orvessa::shapes
