/*
 * Moves a value by per-second rates between zero and its maximum, and holds it still during a
 * cooldown, which a marked drain or an empty meter starts.
 */
#include "player/core/generic_meter_controller.h"

#include <algorithm>
#include <limits>

namespace orvessa::player {

void GenericMeterController::Update(float deltaTime) {
  if (UpdateCooldown(deltaTime)) return;
  // Filling is capped before draining: at 10 of 10, with a fill of 2 and a drain of 3, one second
  // leaves 7.
  AddAmount(autoFillRate * deltaTime);
  if (!pauseDrain) DrainAmount(autoDrainRate * deltaTime, false);
  if (GetFill() == 0) SetCooldown(true);
}

bool GenericMeterController::UpdateCooldown(float deltaTime) {
  if (!enabled) return true;
  if (!isInCooldown) return false;
  elapsedTime += deltaTime;
  if (elapsedTime >= cooldownTime) SetCooldown(false);
  return isInCooldown;
}

void GenericMeterController::AddAmount(float amount) {
  if (enabled) currentValue = std::min(GetMaxValue(), currentValue + amount);
}

void GenericMeterController::DrainAmount(float amount, bool markAsDrained) {
  if (!enabled) return;
  if (markAsDrained) SetCooldown(true);
  currentValue = std::max(0.0f, currentValue - amount);
}

float GenericMeterController::GetSecondsLeft() const {
  return autoDrainRate > 0 ? currentValue / autoDrainRate : std::numeric_limits<float>::max();
}

void GenericMeterController::SetCooldown(bool on) {
  isInCooldown = on;
  // Another marked drain during the cooldown therefore starts the wait again.
  elapsedTime = 0;
}

}  // namespace orvessa::player
