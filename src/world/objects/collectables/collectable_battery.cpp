/*
 * Turns a touch into a pick-up by a carrier with free hands, and completes the collection in
 * OnCarry without calling the collector's Collect.
 */
#include "world/objects/collectables/collectable_battery.h"

#include "platform/physics/collider.h"

namespace orvessa::world {

void CollectableBattery::OnCollect(input::CanCollect& target) {
  if (wasCarried_ || collected) return;
  auto* carrier = dynamic_cast<player::CanCarryItems*>(&target);
  if (carrier && !carrier->IsCarryingItem()) carrier->CarryItem(*this);
}

void CollectableBattery::OnCarry(SceneObject&, Vector3 finalLocalPosition) {
  wasCarried_ = true;
  for (const auto& collider : Object().FindAll<Collider>()) collider->SetEnabled(false);
  // The event takes the position that the item has before the offset below is applied.
  CompleteCollection();
  Object().SetLocalPosition(finalLocalPosition + carryOffset);
}

}  // namespace orvessa::world
