#pragma once

#include "platform/animation/animator/animator.h"
#include "player/effects/player_shake_controller.h"
#include "player/ground/ground_behaviour_effects_manager.h"
#include "player/rig/free_arms_controller.h"

namespace orvessa::player {

/// On an avatar's model: the parts that the ground behaviour drives. All must be set.
class GroundBehaviourComponentsHolder : public Component {
 public:
  AnimatorControllerRef animationController;  ///< For the main animator; see ground_animations.h.
  Ref<Animator> mainAnimator, wingsAnimator, hoverboardAnimator;
  Ref<Rig> climbRig, wingsRig, glideRig;
  Ref<FreeArmsControllerBehaviour> freeArmsController;
  GroundBehaviourEffectsManager effectsManager;
  PlayerShakeController shakeController;
};

}  // namespace orvessa::player
