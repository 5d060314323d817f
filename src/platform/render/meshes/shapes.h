#pragma once

#include "platform/render/meshes/mesh_builder.h"

/// White starting shapes, in metres, centred on the origin, with y as their axis.
/// Round ones are smooth; follow them with Flat() for facets.
namespace orvessa::shapes {

MeshBuilder Box(Vector3 size);
/// Each edge is rounded in 2 x `steps` strips.
MeshBuilder RoundedBox(Vector3 size, float radius, int steps = 2);
MeshBuilder Sphere(float radius, int sides = 16);
/// The upper half of a sphere, closed, standing on y = 0.
MeshBuilder Dome(float radius, int sides = 16);
/// A faceted ball of 20 x 4^detail triangles.
MeshBuilder Icosphere(float radius, int detail = 1);
/// `height` includes the round ends.
MeshBuilder Capsule(float radius, float height, int sides = 12);
MeshBuilder Cylinder(float radius, float height, int sides = 16);
MeshBuilder Cone(float radius, float height, int sides = 16);
/// A cone with its tip cut off.
MeshBuilder Frustum(float bottomRadius, float topRadius, float height, int sides = 16);
/// A ring lying in the x-z plane; `radius` reaches the middle of the tube.
MeshBuilder Torus(float radius, float tubeRadius, int sides = 24, int tubeSides = 8);
/// A flat disc, or with `innerRadius` a flat ring, facing up.
MeshBuilder Disc(float radius, float innerRadius = 0, int sides = 24);
/// Spins a profile of (radius, height) points, listed from the bottom up, round the y axis.
/// Start and end at radius 0 to close it. Corners sharper than `creaseDegrees` stay sharp.
MeshBuilder Lathe(const std::vector<Vector2>& profile, int sides = 16, float creaseDegrees = 50);
/// A closed pipe along a path, from `radius` to `endRadius` (the same when negative): a rail, vine or limb.
MeshBuilder Tube(const std::vector<Vector3>& path, float radius, float endRadius = -1, int sides = 8);

/// A rectangle in the x-y plane, seen from -z, with the whole texture on it.
MeshBuilder Quad(Vector2 size);
/// Gives an outline in the x-y plane a thickness along z. The outline may be concave but must not cross itself.
MeshBuilder Extrusion(std::vector<Vector2> outline, float depth);
/// A plump faceted star in the x-y plane, one point up.
MeshBuilder Star(float radius, float depth, int points = 5, float innerShare = 0.5f);

/// A faceted landscape over `size` (x, z), in square cells, as high as `height(x, z)` says.
MeshBuilder Terrain(Vector2 size, float cellSize, const std::function<float(float x, float z)>& height);
/// A faceted boulder; each seed gives another.
MeshBuilder Rock(float radius, int seed, float roughness = 0.25f, int detail = 1);
/// A faceted six-sided crystal standing on y = 0.
MeshBuilder Crystal(float radius, float height);
/// A floating island: a level top of about `radius` at y = 0 over a ragged point `depth` below.
MeshBuilder Island(float radius, float depth, int seed, Color top, Color rock);

}  // namespace orvessa::shapes
