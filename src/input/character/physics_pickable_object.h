#pragma once

#include "input/character/pickupable.h"
#include "platform/physics/rigidbody.h"

namespace orvessa::input {

/// Lets a character pick up, carry and throw its object, which needs a `Rigidbody`.
class PhysicsPickableObject : public Component, public Pickupable {
 public:
  enum class State { None, PickupCharge, PickedUp, ThrowCharge, CanThrow };

  Vector3 pickUpPosition{0, 4, 0};  ///< In the picker's space, while carried.

  State GetState() const { return state_; }

  void UpdatePickupState(CanPickup& picker, const SimplePickupController& controller) override;
  void OnPickUpEnded(CanPickup& picker, const SimplePickupController& controller) override;
  bool IsPickedUp(CanPickup& picker, const SimplePickupController& controller) const override;
  void Throw(CanPickup& picker, const SimplePickupController& controller) override;
  void Drop(CanPickup& picker, const SimplePickupController& controller) override;
  bool CanThrow(CanPickup&, const SimplePickupController&) const override { return state_ == State::CanThrow; }
  Vector3 GetPosition() const override { return Object().Position(); }

 private:
  void OnCreate() override;
  void OnFrame() override;
  bool IsOwner(const CanPickup& picker) const { return pickerTransform_ && targetPicker_ == &picker; }
  void Enter(State state);
  void Attach();

  Ref<SceneObject> originalParent_;
  Ref<Rigidbody> body_;
  const void* targetPicker_ = nullptr;  ///< Only told apart, never followed.
  Ref<SceneObject> pickerTransform_;    ///< The pick-up has an owner for as long as this lives.
  bool isAttached_ = false;
  Vector3 throwDirection_;
  State state_ = State::None;
  float elapsedTime_ = 0;
  float pickupTime_ = 0, throwTime_ = 0;  ///< Those of the last controller.
};

}  // namespace orvessa::input
