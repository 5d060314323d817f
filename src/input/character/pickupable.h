#pragma once

#include "platform/scene/scene_object.h"

namespace orvessa::input {

class SimplePickupController;

/// A character that picks things up. It need not be a component.
class CanPickup {
 public:
  virtual ~CanPickup() = default;
  /// The object that carries what is picked up.
  virtual SceneObject& GetTransform() const = 0;
};

/// Something to pick up and throw; a component on the object of the collider that the picker finds.
class Pickupable {
 public:
  virtual ~Pickupable() = default;
  /// Called on every frame in which the input is held.
  virtual void UpdatePickupState(CanPickup& picker, const SimplePickupController& controller) = 0;
  /// Called on every frame in which it is not.
  virtual void OnPickUpEnded(CanPickup& picker, const SimplePickupController& controller) = 0;
  virtual bool IsPickedUp(CanPickup& picker, const SimplePickupController& controller) const = 0;
  virtual void Throw(CanPickup& picker, const SimplePickupController& controller) = 0;
  virtual void Drop(CanPickup& picker, const SimplePickupController& controller) = 0;
  virtual bool CanThrow(CanPickup& picker, const SimplePickupController& controller) const = 0;
  virtual Vector3 GetPosition() const = 0;
};

}  // namespace orvessa::input
