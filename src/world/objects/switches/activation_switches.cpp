/*
 * Keeps switches and the objects bound to them in step. Touches, delivered items or standing
 * players decide the state, and SetIsOn stores it, plays the feedback and, if asked, drives the
 * bindings. Each kind of switch calls it in OnCreate too, so that its bindings match from the
 * start.
 */
#include "world/objects/switches/activation_switches.h"

#include "input/character/capabilities.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "player/core/player_events.h"
#include "world/objects/effects.h"
#include "world/objects/erase_first.h"

namespace orvessa::world {

void ActivationSwitchBase::SetIsOn(bool on, bool toggleBindings) {
  isOn = on;
  UpdateVisuals();
  if (!toggleBindings) return;
  // Asked only after isOn is stored, because the answer is worked out from it. A collector with
  // shouldSwitchOn false gives true while it is off.
  const bool bindingsOn = BindingsShouldBeOn();
  for (const Ref<SceneObject>& bound : bindings) {
    if (!bound) continue;
    for (const auto& target : bound->FindAll<SwitchBindable>()) bindingsOn ? target->SwitchOn() : target->SwitchOff();
  }
}

void ActivationSwitchBase::UpdateVisuals() { PlayFeedback(isOn ? onFeedback : offFeedback); }

void ActivationSwitch::SwitchOn() {
  // Passing false keeps the call from travelling on, so two switches bound to each other cannot
  // call back and forth.
  if (canSwitchOn) SetIsOn(true, false);
}

void ActivationSwitch::SwitchOff() {
  if (canSwitchOff) SetIsOn(false, false);
}

void ActivationSwitch::OnTriggerEnter(Collider&) {
  // The flag that counts is the one for the state to be entered: a switch that is on needs
  // canSwitchOff.
  if (!(isOn ? canSwitchOff : canSwitchOn)) return;
  PlayFeedback(onPressFeedback);
  SetIsOn(!isOn, true);
}

void CollectorActivationSwitch::OnTriggerEnter(Collider& other) {
  if (isOn) return;
  if (const auto visitor = other.Object().Find<player::IPlayerController>()) {
    // A visitor able to carry items is judged by the carried item alone; its container is not
    // looked at, even when its hands are empty.
    if (const auto carrier = visitor.As<player::CanCarryItems>()) {
      TakeCarriedItem(*carrier);
    } else if (auto* container = visitor->GetTag<player::CollectablesContainer>()) {
      TakeCollectedItems(*container);
    }
  }
  if (collectedAmount >= amountNeeded) SetIsOn(true, true);
}

void CollectorActivationSwitch::TakeCarriedItem(player::CanCarryItems& carrier) {
  const auto collectable = carrier.GetCarriedItem().As<input::Collectable>();
  // The kind is checked before unpacking, so an item of the wrong kind stays with its carrier.
  if (!collectable || collectable->GetCollectableType() != type) return;
  const auto item = carrier.UnpackCarriedItem();
  if (!item) return;
  item->OnUnpack(Object(), {});
  ++collectedAmount;
  PlayFeedback(addItemFeedback);
}

void CollectorActivationSwitch::TakeCollectedItems(player::CollectablesContainer& container) {
  int* held = container.map.Find(type);
  if (!held) return;
  if (*held > 0) PlayFeedback(addItemFeedback);
  // Takes no more than is still missing: with 5 needed, 3 collected and 4 held, it takes 2 and
  // leaves 2 in the container.
  const int taken = std::min(*held, amountNeeded - collectedAmount);
  *held -= taken;
  collectedAmount += taken;
}

void PressureActivationSwitch::OnTriggerEnter(Collider& other) {
  const auto visitor = other.Object().Find<player::IPlayerController>();
  if (!visitor) return;
  players_.push_back(visitor);
  // A further player is only recorded. In the Expired state nobody can press the switch again
  // until the list has emptied.
  if (state_ == State::Idle) ChangeState(State::Pressed);
}

void PressureActivationSwitch::OnTriggerExit(Collider& other) {
  if (EraseFirst(players_, other.Object().Find<player::IPlayerController>()) && players_.empty())
    ChangeState(State::Idle);
}

void PressureActivationSwitch::OnFrame() {
  if (state_ != State::Pressed || onExpiration <= 0) return;
  elapsedTime_ += Time::Delta();
  if (elapsedTime_ >= onExpiration) ChangeState(State::Expired);
}

void PressureActivationSwitch::ChangeState(State state) {
  state_ = state;
  elapsedTime_ = 0;
  // Idle and Expired both turn the bindings off; they differ only in whether a new player can
  // press the switch.
  SetIsOn(state == State::Pressed, true);
  if (!isOn) return;
  player::PlayerEventsTrackingSystem::AddEvent(
      player::PlayerTriggeredInvisibleIslandsPresentation{.amount = static_cast<int>(bindings.size())});
}

}  // namespace orvessa::world
