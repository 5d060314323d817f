/*
 * Takes a physics body through a timed pick-up and throw. Calls from a picker start and end the
 * charges, the frame update counts their time and attaches the body, and a throw gives it back to
 * the simulation. The picker's transform doubles as the claim on the object: while it is set,
 * other pickers are turned away.
 */
#include "input/character/physics_pickable_object.h"

#include "input/character/simple_pickup_controller.h"

namespace orvessa::input {

void PhysicsPickableObject::UpdatePickupState(CanPickup& picker, const SimplePickupController& controller) {
  if (pickerTransform_ && !IsOwner(picker)) return;
  targetPicker_ = &picker;
  pickerTransform_ = picker.GetTransform();
  pickupTime_ = controller.pickupTime;
  throwTime_ = controller.throwTime;
  // Repeated calls while charging must not enter the state again, since that would set the elapsed
  // time back to zero.
  if (state_ == State::PickupCharge) return;
  // A call during the throw charge returns the object to the hand and so cancels the throw.
  const bool isInHand = isAttached_ && (state_ == State::PickedUp || state_ == State::ThrowCharge);
  Enter(isInHand ? State::PickedUp : State::PickupCharge);
}

void PhysicsPickableObject::OnPickUpEnded(CanPickup& picker, const SimplePickupController&) {
  if (!IsOwner(picker) || state_ == State::ThrowCharge) return;
  // Letting go before the charge is complete gives up the claim, so another picker can start.
  if (state_ == State::PickupCharge && !isAttached_) {
    pickerTransform_ = nullptr;
    Enter(State::None);
  } else {
    Enter(state_ == State::CanThrow ? State::CanThrow : State::ThrowCharge);
  }
}

bool PhysicsPickableObject::IsPickedUp(CanPickup& picker, const SimplePickupController&) const {
  return state_ == State::PickedUp && IsOwner(picker);
}

void PhysicsPickableObject::Throw(CanPickup&, const SimplePickupController& controller) {
  // The direction needs the picker, so it is taken before the claim is cleared. Level forward plus
  // up gives a throw at 45 degrees.
  if (pickerTransform_) throwDirection_ = (pickerTransform_->Forward() + Vector3::Up()).Normalized();
  pickerTransform_ = nullptr;
  isAttached_ = false;
  Object().SetParent(originalParent_.Get());
  // A kinematic body ignores impulses, so this comes before the push.
  body_->SetKinematic(false);
  body_->AddImpulse(throwDirection_ * controller.throwPower);
}

void PhysicsPickableObject::Drop(CanPickup& picker, const SimplePickupController& controller) {
  if (IsOwner(picker)) Throw(picker, controller);
}

void PhysicsPickableObject::OnCreate() {
  originalParent_ = Object().Parent();
  body_ = Object().Find<Rigidbody>();
}

void PhysicsPickableObject::OnFrame() {
  // Tested first, so a throw charge that completes in one update stays throwable until the next.
  if (state_ == State::CanThrow) {
    Enter(State::None);
  } else if (state_ == State::PickupCharge && (elapsedTime_ += Time::Delta()) > pickupTime_) {
    Attach();
    Enter(State::PickedUp);
  } else if (state_ == State::ThrowCharge && (elapsedTime_ += Time::Delta()) > throwTime_) {
    Enter(State::CanThrow);
  }
}

void PhysicsPickableObject::Enter(State state) {
  state_ = state;
  elapsedTime_ = 0;
}

void PhysicsPickableObject::Attach() {
  if (!pickerTransform_) return;
  body_->SetKinematic(true);
  Object().SetParent(pickerTransform_.Get());
  Object().SetLocalRotation(Quaternion::Identity()).SetLocalPosition(pickUpPosition);
  isAttached_ = true;
}

}  // namespace orvessa::input
