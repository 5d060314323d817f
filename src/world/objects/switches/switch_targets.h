#pragma once

#include "platform/animation/feedback_player.h"
#include "world/objects/obstacles/damage_dealer.h"
#include "world/objects/switches/switch_bindable.h"
#include "world/objects/triggers/trigger_handler.h"

namespace orvessa::world {

/// Plays one feedback when switched on and another when switched off, and one of them at the start.
class PlayFeedbackOnActivationSwitch : public Component, public SwitchBindable {
 public:
  bool startOn = false;
  Ref<FeedbackPlayer> onSwitchOnFeedback, onSwitchOffFeedback;

  void SwitchOn() override;
  void SwitchOff() override;
  SceneObject& GetTransform() const override { return Object(); }

 private:
  void OnFirstFrame() override { startOn ? SwitchOn() : SwitchOff(); }
};

/// Shows its `visuals` only while it is switched on: a hidden path that a switch lays bare for a while.
class ShowWhileSwitchedOn : public Component, public SwitchBindable {
 public:
  Ref<SceneObject> visuals;

  void SwitchOn() override { visuals->SetActive(true); }
  void SwitchOff() override { visuals->SetActive(false); }
  SceneObject& GetTransform() const override { return Object(); }

 private:
  void OnFirstFrame() override { SwitchOff(); }
};

/// Hurts only while it is switched on.
class SwitchBindableTrap : public DamageDealer<player::PlayerHitByObstacleEvent>,
                           public SwitchBindable,
                           public ITriggerHandlerDelegate {
 public:
  bool canDealDamage = false;
  Ref<FeedbackPlayer> hitFeedback, switchOnFeedback, switchOffFeedback;

  void OnHit(player::CanTakeDamage& receiver) override;
  void SwitchOn() override;
  void SwitchOff() override;
  SceneObject& GetTransform() const override { return Object(); }
  void OnRelayedTrigger(ContactPhase phase, Collider& other) override;

 protected:
  virtual void OnSwitchOn();
  virtual void OnSwitchOff();
  void PublishHitEvent() override { PublishObstacleEvent(); }
};

class AnimatedSwitchBindTrap : public SwitchBindableTrap {};

}  // namespace orvessa::world
