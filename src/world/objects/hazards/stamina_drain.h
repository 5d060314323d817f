#pragma once

#include <vector>

#include "platform/animation/animator/animator.h"
#include "platform/render/effects/particle_system.h"
#include "platform/scene/component.h"
#include "player/core/capabilities.h"

namespace orvessa::world {

/// Drains the stamina of whatever is in its volume.
class StaminaDrainObject : public Component {
 public:
  float drainPerSecond = 1000;

 private:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  /// An inactive volume is not told who leaves it; those still inside enter anew when it is back.
  void OnDisable() override;
  void OnFrame() override;

  std::vector<Ref<player::ConsumesStamina>> staminaConsumers_;
};

/// Switches such a volume on and off in turn.
class StaminaDrainTrap : public Component {
 public:
  float onTime = 1, offTime = 0;  ///< Seconds.
  float emissionRateOverTime = 10;
  Ref<StaminaDrainObject> drainObject;
  std::vector<Ref<ParticleSystem>> visualEffect;
  Ref<Animator> heatAnimator;  ///< Its "Heat" falls after, and rises before, the time that the trap is on.
  bool startOn = true;
  float heatTime = 1;  ///< Seconds that each of those takes.

  void SetOn() { Switch(true); }
  void SetOff() { Switch(false); }
  bool IsOn() const { return isOn_; }
  void UpdateTime();
  void ResetTime() { elapsedTime_ = 0; }

 private:
  void OnCreate() override { Switch(startOn); }
  void OnFrame() override;
  void Switch(bool on);
  float Heat() const;

  bool isOn_ = true;
  float elapsedTime_ = 0;
};

}  // namespace orvessa::world
