#pragma once

#include "platform/physics/collider.h"
#include "platform/physics/collision_mesh.h"

/// The collider shapes. Sizes are in the object's space.
namespace orvessa {

class BoxCollider : public Collider {
 public:
  struct Settings {
    Vector3 size = Vector3::One();
    Vector3 center;
    bool isTrigger = false;
  };

  BoxCollider() : BoxCollider(Settings{}) {}
  explicit BoxCollider(const Settings& settings)
      : Collider(settings.center, settings.isTrigger), size_(settings.size) {}

  Vector3 Size() const { return size_; }
  void SetSize(Vector3 size);

 private:
  physics_internal::ShapeRecipe Recipe(Vector3 scale) const override;

  Vector3 size_;
};

/// Stays round: the largest of the object's scales counts.
class SphereCollider : public Collider {
 public:
  struct Settings {
    float radius = 0.5f;
    Vector3 center;
    bool isTrigger = false;
  };

  SphereCollider() : SphereCollider(Settings{}) {}
  explicit SphereCollider(const Settings& settings)
      : Collider(settings.center, settings.isTrigger), radius_(settings.radius) {}

  float Radius() const { return radius_; }
  void SetRadius(float radius);

 private:
  physics_internal::ShapeRecipe Recipe(Vector3 scale) const override;

  float radius_;
};

/// The points within `radius` of the line from `start` to `end`.
struct Capsule {
  Vector3 start, end;
  float radius = 0;
};

/// Stays round: the larger of the scales across its axis counts for the radius.
class CapsuleCollider : public Collider {
 public:
  enum class Axis { X, Y, Z };
  struct Settings {
    float radius = 0.5f;
    float height = 2;  ///< From tip to tip.
    Vector3 center;
    Axis axis = Axis::Y;
    bool isTrigger = false;
  };

  CapsuleCollider() : CapsuleCollider(Settings{}) {}
  explicit CapsuleCollider(const Settings& settings)
      : Collider(settings.center, settings.isTrigger),
        radius_(settings.radius),
        height_(settings.height),
        axis_(settings.axis) {}

  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  Axis Direction() const { return axis_; }

 private:
  physics_internal::ShapeRecipe Recipe(Vector3 scale) const override;

  float radius_, height_;
  Axis axis_;
};

/// A surface of triangles, hollow inside; or, if `convex`, the solid hull around them. Only a hull can be part of a
/// dynamic body, and a trigger should be one.
class MeshCollider : public Collider {
 public:
  struct Settings {
    CollisionMesh mesh;
    bool convex = false;
    bool isTrigger = false;
    bool isTerrain = false;
  };

  /// Throws without a mesh.
  explicit MeshCollider(const Settings& settings);

  /// Throws for an empty one.
  void SetMesh(CollisionMesh mesh);
  bool IsConvex() const override { return convex_; }
  bool IsTerrain() const override { return isTerrain_; }

 private:
  physics_internal::ShapeRecipe Recipe(Vector3 scale) const override;

  CollisionMesh mesh_;
  bool convex_, isTerrain_;
};

}  // namespace orvessa
