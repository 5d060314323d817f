/*
 * Follows one object from its discovery through charging and carrying to the throw, and tells it
 * on each frame whether the input is held or released. After a release, a carried object stays
 * current until it reports that it can be thrown.
 */
#include "input/character/simple_pickup_controller.h"

#include "input/character/character_probes.h"

namespace orvessa::input {

Ref<Pickupable> SimplePickupController::HandlePickUp(const std::function<bool()>& action, CanPickup& picker,
                                                     const SceneObject& transform) {
  const bool isHeld = action();
  if (!currentPickupable) {
    // Clears a flag left behind if the object vanished while carried. An object found now gets its
    // first update on the next frame.
    Forget();
    if (isHeld) currentPickupable = FindAhead<Pickupable>(transform, traceRadius, traceDistance);
    return nullptr;
  }
  if (isHeld) currentPickupable->UpdatePickupState(picker, *this);
  const bool isPickedUp = currentPickupable->IsPickedUp(picker, *this);
  // Kept once set, so the release still leads to a throw if IsPickedUp turns false by then.
  wasPickedUp_ |= isPickedUp;
  if (isHeld) return isPickedUp ? currentPickupable : nullptr;

  currentPickupable->OnPickUpEnded(picker, *this);
  if (!wasPickedUp_) {
    Forget();
  } else if (currentPickupable->CanThrow(picker, *this)) {
    currentPickupable->Throw(picker, *this);
    Forget();
  }
  // Not null while the throw charges, so the caller still counts as carrying.
  return currentPickupable;
}

bool SimplePickupController::CanTracePickable(const SceneObject& transform) const {
  return FindAhead<Pickupable>(transform, traceRadius, traceDistance) != nullptr;
}

void SimplePickupController::Abort(CanPickup& picker) {
  if (!currentPickupable) return;
  currentPickupable->OnPickUpEnded(picker, *this);
  // Ends in a drop, never a throw, whether the object was carried or still charging.
  currentPickupable->Drop(picker, *this);
  Forget();
}

float* SimplePickupController::FloatField(std::string_view name) {
  return FindFloatField(name, {{"pickupTime", &pickupTime},
                               {"throwTime", &throwTime},
                               {"throwPower", &throwPower},
                               {"traceDistance", &traceDistance},
                               {"traceRadius", &traceRadius}});
}

void SimplePickupController::Forget() {
  currentPickupable = nullptr;
  wasPickedUp_ = false;
}

}  // namespace orvessa::input
