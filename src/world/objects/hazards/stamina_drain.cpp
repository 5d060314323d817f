/*
 * Drains stamina from the consumers inside a volume, and runs a trap that turns such a volume on
 * and off. Switching off deactivates the volume's object, which empties its list through
 * OnDisable.
 */
#include "world/objects/hazards/stamina_drain.h"

#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "world/objects/erase_first.h"

namespace orvessa::world {

void StaminaDrainObject::OnTriggerEnter(Collider& other) {
  if (const auto consumer = other.Object().Find<player::ConsumesStamina>()) staminaConsumers_.push_back(consumer);
}

void StaminaDrainObject::OnTriggerExit(Collider& other) {
  EraseFirst(staminaConsumers_, other.Object().Find<player::ConsumesStamina>());
}

void StaminaDrainObject::OnDisable() {
  // If only the component is disabled, the object is still active and the list is kept.
  if (!Object().IsActive()) staminaConsumers_.clear();
}

void StaminaDrainObject::OnFrame() {
  for (const auto& consumer : staminaConsumers_) {
    if (consumer) consumer->DrainStamina(drainPerSecond * Time::Delta());
  }
}

void StaminaDrainTrap::Switch(bool on) {
  isOn_ = on;
  drainObject->Object().SetActive(on);
  for (const auto& particles : visualEffect) particles->rateOverTime = on ? emissionRateOverTime : 0;
  ResetTime();
}

void StaminaDrainTrap::UpdateTime() { elapsedTime_ += Time::Delta(); }

float StaminaDrainTrap::Heat() const {
  if (isOn_) return 1;
  if (heatTime <= 0) return 0;
  // Falls from 1 after switching off and climbs back before switching on. With `heatTime` 1 and
  // `offTime` 4 it is 0.75 at 0.25 s, 0 at 2 s and 0.5 at 3.5 s.
  return 1 - Clamp01((elapsedTime_ < heatTime ? elapsedTime_ : offTime - elapsedTime_) / heatTime);
}

void StaminaDrainTrap::OnFrame() {
  UpdateTime();
  if (heatAnimator) heatAnimator->SetFloat("Heat", Heat());
  if (elapsedTime_ > (isOn_ ? onTime : offTime)) Switch(!isOn_);
}

}  // namespace orvessa::world
