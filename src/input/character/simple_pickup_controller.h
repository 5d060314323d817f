#pragma once

#include <functional>
#include <string_view>

#include "input/character/pickupable.h"

namespace orvessa::input {

/// Picks up the object ahead while an input is held, carries it, and throws it after the release.
class SimplePickupController {
 public:
  float pickupTime = 0.5f;  ///< Seconds of holding before the object is attached.
  float throwTime = 0.3f;   ///< Seconds from the release to the throw.
  float throwPower = 6;     ///< The throw's impulse.
  float traceDistance = 2;
  float traceRadius = 0.7f;

  Ref<Pickupable> currentPickupable;  ///< Being picked up or carried.

  /// One frame; `action` tells whether the input is held. Gives the object in hand, if any.
  Ref<Pickupable> HandlePickUp(const std::function<bool()>& action, CanPickup& picker, const SceneObject& transform);
  bool CanTracePickable(const SceneObject& transform) const;
  /// Lets go at once.
  void Abort(CanPickup& picker);

  /// For tuning panels; null for an unknown name.
  float* FloatField(std::string_view name);

 private:
  void Forget();

  bool wasPickedUp_ = false;  ///< Tells a throw from a cancelled charge when the input ends.
};

}  // namespace orvessa::input
