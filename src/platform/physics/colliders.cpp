/*
 * Turns each collider's settings and its object's world scale into the recipe for its physics
 * shape. Setters store the new value and flag the collider as changed; the recipe reads the stored
 * values when it is asked for.
 */
#include "platform/physics/colliders.h"

#include "platform/physics/internal/shape_recipe.h"

namespace orvessa {

using physics_internal::ShapeRecipe;

void BoxCollider::SetSize(Vector3 size) {
  size_ = size;
  MarkChanged();
}

ShapeRecipe BoxCollider::Recipe(Vector3 scale) const {
  // Bullet-style half extents: size (2, 1, 1) under scale (-3, 1, 1) gives (3, 0.5, 0.5).
  return {.kind = ShapeRecipe::Kind::Box, .size = Abs(Scale(size_, scale)) / 2};
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  MarkChanged();
}

ShapeRecipe SphereCollider::Recipe(Vector3 scale) const {
  scale = Abs(scale);
  return {.kind = ShapeRecipe::Kind::Sphere, .radius = std::abs(radius_) * std::max({scale.x, scale.y, scale.z})};
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  MarkChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  MarkChanged();
}

ShapeRecipe CapsuleCollider::Recipe(Vector3 scale) const {
  scale = Abs(scale);
  const int axis = static_cast<int>(axis_);
  ShapeRecipe recipe{.kind = ShapeRecipe::Kind::Capsule};
  recipe.radius = std::abs(radius_) * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  // Half the length between the centres of the round ends: height 2 and radius 0.5 at scale 1 give
  // 0.5. A height below the diameter gives 0, which leaves a sphere.
  recipe.size[axis] = std::max(0.0f, height_ * scale[axis] / 2 - recipe.radius);
  return recipe;
}

MeshCollider::MeshCollider(const Settings& settings)
    : Collider({}, settings.isTrigger), convex_(settings.convex), isTerrain_(settings.isTerrain) {
  SetMesh(settings.mesh);
}

void MeshCollider::SetMesh(CollisionMesh mesh) {
  if (!mesh) throw MissingReferenceError("MeshCollider: no mesh");
  mesh_ = std::move(mesh);
  MarkChanged();
}

ShapeRecipe MeshCollider::Recipe(Vector3 scale) const {
  // Here `size` carries the scale itself, sign included, because the mesh data is shared and stays
  // unscaled.
  return {.kind = convex_ ? ShapeRecipe::Kind::Hull : ShapeRecipe::Kind::Mesh, .size = scale, .mesh = mesh_.data_};
}

}  // namespace orvessa
