#pragma once

#include <vector>

#include "platform/animation/feedback_player.h"
#include "platform/scene/component.h"
#include "player/core/capabilities.h"
#include "player/core/player_controller.h"
#include "world/capabilities.h"
#include "world/objects/switches/switch_bindable.h"

namespace orvessa::world {

/// The state, feedback and bindings of any switch.
class ActivationSwitchBase : public Component, public IActivationSwitch {
 public:
  bool isOn;
  Ref<FeedbackPlayer> onFeedback, offFeedback;
  std::vector<Ref<SceneObject>> bindings;

  void AddBinding(SceneObject& target) override { bindings.emplace_back(target); }
  SceneObject& GetTransform() const override { return Object(); }
  void SetIsOn(bool on, bool toggleBindings);

 protected:
  explicit ActivationSwitchBase(bool isOn) : isOn(isOn) {}

  virtual void UpdateVisuals();
  virtual bool BindingsShouldBeOn() const { return isOn; }
};

/// Toggled by any touch; by default just once, to off. Driven by another switch, it leaves its own bindings alone.
class ActivationSwitch : public ActivationSwitchBase, public SwitchBindable {
 public:
  bool canSwitchOff = true, canSwitchOn = false;
  Ref<FeedbackPlayer> onPressFeedback;

  ActivationSwitch() : ActivationSwitchBase(true) {}

  void SwitchOn() override;
  void SwitchOff() override;

 private:
  void OnCreate() override { SetIsOn(isOn, true); }
  void OnTriggerEnter(Collider& other) override;
};

class ButtonActivationSwitch : public ActivationSwitch {};

/// Turns on for good once enough items of its kind have been brought to it.
class CollectorActivationSwitch : public ActivationSwitchBase {
 public:
  CollectableType type = CollectableType::ActivationSwitchItem1;
  int amountNeeded = 1, collectedAmount = 0;
  bool shouldSwitchOn = true;  ///< Otherwise its bindings start on, and go off.
  Ref<FeedbackPlayer> addItemFeedback;

  CollectorActivationSwitch() : ActivationSwitchBase(false) {}

 private:
  void OnCreate() override { SetIsOn(false, true); }
  void OnTriggerEnter(Collider& other) override;
  bool BindingsShouldBeOn() const override { return isOn == shouldSwitchOn; }
  void TakeCarriedItem(player::CanCarryItems& carrier);
  void TakeCollectedItems(player::CollectablesContainer& container);
};

/// On while a player stands on it. Other switches cannot drive it.
class PressureActivationSwitch : public ActivationSwitchBase, public SwitchBindable {
 public:
  float onExpiration = -1;  ///< When positive, the seconds after which the player must step off and on again.

  PressureActivationSwitch() : ActivationSwitchBase(false) {}

  void SwitchOn() override {}
  void SwitchOff() override {}

 private:
  enum class State { Idle, Pressed, Expired };

  void OnCreate() override { ChangeState(State::Idle); }
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnFrame() override;
  void ChangeState(State state);

  State state_ = State::Idle;
  float elapsedTime_ = 0;
  std::vector<Ref<player::IPlayerController>> players_;
};

}  // namespace orvessa::world
