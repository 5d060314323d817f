/*
 * Builds collision shapes from recipes and compares recipes, so that a shape is replaced only for
 * a real change.
 */
#include "platform/physics/internal/shape_recipe.h"

namespace orvessa::physics_internal {
namespace {

/// Stands in for a size or scale of zero, which has no inside and no inverse.
constexpr float kSmallest = 1e-4f;

btVector3 AwayFromZero(Vector3 v) {
  // The sign of a tiny value is lost: -0.00005 becomes 0.0001.
  const auto keep = [](float value) { return std::abs(value) < kSmallest ? kSmallest : value; };
  return {keep(v.x), keep(v.y), keep(v.z)};
}

}  // namespace

btBoxShape MakeBox(Vector3 halfExtents) {
  btBoxShape box(AwayFromZero(halfExtents).absolute());
  // The thinnest half extent, 1e-4, still leaves a core of 9e-5 inside this margin.
  box.setMargin(kEdgeRadius);
  return box;
}

bool ShapeRecipe::IsSameAs(const ShapeRecipe& other) const {
  // The tolerance grows with the shape: a size of (3, 4, 0) without radius allows 0.00005. Meshes
  // are compared by identity, not content.
  const float tolerance = 1e-5f * (size.Length() + radius);
  return kind == other.kind && mesh == other.mesh && Distance(size, other.size) <= tolerance &&
         std::abs(radius - other.radius) <= tolerance;
}

std::shared_ptr<btCollisionShape> ShapeRecipe::Build() const {
  const btScalar roundness = std::max(radius, kSmallest);
  switch (kind) {
    case Kind::Box:
      return std::make_shared<btBoxShape>(MakeBox(size));
    case Kind::Sphere:
      return std::make_shared<btSphereShape>(roundness);
    case Kind::Capsule:
      if (size.x > 0) return std::make_shared<btCapsuleShapeX>(roundness, size.x * 2);
      if (size.z > 0) return std::make_shared<btCapsuleShapeZ>(roundness, size.z * 2);
      // Bullet takes the full length between the cap centres, hence the doubling. A line of zero
      // also ends here and acts as a sphere.
      return std::make_shared<btCapsuleShape>(roundness, size.y * 2);
    case Kind::Hull: {
      const auto hull = std::make_shared<btConvexHullShape>();
      // False puts off the bounds until all points are in; `recalcLocalAabb` then computes them
      // once.
      for (const Vector3 vertex : mesh->vertices) hull->addPoint(ToBullet(vertex) * AwayFromZero(size), false);
      hull->setMargin(kEdgeRadius);
      hull->recalcLocalAabb();
      return hull;
    }
    case Kind::Mesh:
      break;
  }
  // The scaled shape merely points at the mesh's, so the deleter holds a share of the mesh.
  return {new btScaledBvhTriangleMeshShape(mesh->shape.get(), AwayFromZero(size)),
          [mesh = mesh](btCollisionShape* shape) { delete shape; }};
}

}  // namespace orvessa::physics_internal
