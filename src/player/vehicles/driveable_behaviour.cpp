/*
 * Runs what vehicles share: damage passes the handler before it drains the hull, and the hull's
 * meter advances before the vehicle's own step.
 */
#include "player/vehicles/driveable_behaviour.h"

#include "platform/core/time.h"

namespace orvessa::player {

float DriveableBehaviour::ApplyDamage(float damage, DamageType type) {
  const float applied = damageHandler.ApplyDamage(damage, type);
  drivableHealth.DrainAmount(applied, true);
  return applied;
}

void DriveableBehaviour::RotateTowards(Vector3 forward) { Object().SetRotation(Quaternion::LookRotation(forward)); }

void DriveableBehaviour::OnFrame() {
  drivableHealth.Update(Time::Delta());
  OnUpdate();
}

}  // namespace orvessa::player
