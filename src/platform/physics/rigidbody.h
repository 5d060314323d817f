#pragma once

#include <vector>

#include "platform/physics/physics.h"

namespace orvessa {

namespace physics_internal {
struct BodyProxy;
class Dynamics;
class PhysicsWorld;
}  // namespace physics_internal

/// Makes one body of the colliders on and below its object. A dynamic body falls, is pushed and pushes; a kinematic one
/// goes only where its transform is put. Writing the transform teleports either kind and keeps its velocity.
class Rigidbody : public Component {
 public:
  struct Settings {
    float mass = 1;
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0;
    float angularDrag = 0.05f;
    bool freezePosition = false;
    bool freezeRotation = false;
  };

  float mass;  ///< Kilograms.
  bool useGravity;
  float drag, angularDrag;  ///< The share of the speed that is lost in a second.
  bool freezePosition, freezeRotation;

  Rigidbody() : Rigidbody(Settings{}) {}
  explicit Rigidbody(const Settings& settings);

  bool IsKinematic() const { return isKinematic_; }
  /// Turning kinematic stops the body.
  void SetKinematic(bool isKinematic);

  /// A kinematic body ignores the setters and impulses.
  Vector3 Velocity() const { return velocity_; }
  void SetVelocity(Vector3 velocity);
  /// Radians a second about the world's axes.
  Vector3 AngularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(Vector3 angularVelocity);
  /// Changes the velocity at once, by impulse over mass.
  void AddImpulse(Vector3 impulse);
  /// The spin that it also gives shows with the next physics step.
  void AddImpulseAtPosition(Vector3 impulse, Vector3 worldPoint);

  /// Casts the body's solid, convex colliders on all layers.
  Physics::Hit SweepTest(Vector3 direction, float maxDistance = kInfinity,
                         Triggers triggers = Triggers::UseGlobal) const;

 private:
  friend class physics_internal::Dynamics;
  friend class physics_internal::PhysicsWorld;
  struct Push {
    Vector3 impulse, point;
  };

  void OnEnable() override;
  void OnDisable() override;
  void MarkCollidersChanged() const;
  float EffectiveMass() const { return std::max(mass, 1e-4f); }

  bool isKinematic_;
  Vector3 velocity_, angularVelocity_;
  std::vector<Push> pushes_;
  RuntimeOnly<std::shared_ptr<physics_internal::BodyProxy>> proxy_;  ///< While enabled.
};

}  // namespace orvessa
