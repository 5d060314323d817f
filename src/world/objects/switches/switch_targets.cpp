/*
 * Reacts to a switch with feedback or by arming a trap. The trap's canDealDamage flag is set by
 * the switch calls and read on each hit.
 */
#include "world/objects/switches/switch_targets.h"

#include "world/objects/effects.h"

namespace orvessa::world {

void PlayFeedbackOnActivationSwitch::SwitchOn() { PlayFeedback(onSwitchOnFeedback); }

void PlayFeedbackOnActivationSwitch::SwitchOff() { PlayFeedback(onSwitchOffFeedback); }

void SwitchBindableTrap::OnHit(player::CanTakeDamage& receiver) {
  // Comes before the feedback, so a trap that is off is silent as well as harmless.
  if (!canDealDamage) return;
  PlayFeedback(hitFeedback);
  DamageDealer::OnHit(receiver);
}

void SwitchBindableTrap::SwitchOn() {
  // Set ahead of the hook, so an override of OnSwitchOn already finds the trap armed.
  canDealDamage = true;
  OnSwitchOn();
}

void SwitchBindableTrap::SwitchOff() {
  canDealDamage = false;
  OnSwitchOff();
}

void SwitchBindableTrap::OnSwitchOn() { PlayFeedback(switchOnFeedback); }

void SwitchBindableTrap::OnSwitchOff() { PlayFeedback(switchOffFeedback); }

void SwitchBindableTrap::OnRelayedTrigger(ContactPhase phase, Collider& other) {
  if (phase == ContactPhase::Enter) OnTriggerEnter(other);
}

}  // namespace orvessa::world
