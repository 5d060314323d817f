#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "player/core/player_controller.h"

namespace orvessa::world {

/// A column of rising air: lifts players inside it and draws them to its axis.
class UpwardsAirflowObject : public Component {
 public:
  float levitationSpeed = 10, pullPower = 6;  ///< Metres a second.
  float maxTimeOut = 1;                       ///< Seconds in which the effect comes and goes.

 private:
  struct Target {
    Ref<player::IPlayerController> player;
    float elapsedTime = 0;
  };

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnFrame() override;
  void UpdateTarget(Target& target, bool fadingOut) const;

  std::vector<Target> targets_, outTargets_;
};

}  // namespace orvessa::world
