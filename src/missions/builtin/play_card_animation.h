#pragma once

#include "missions/core/objective_requirement.h"
#include "platform/animation/animator/animator.h"

namespace orvessa::player {
class PlayerCharacterController;
}

namespace orvessa::missions {

/// Has the player's avatar act out a card's motion while its objective lasts. Always met. Times are seconds.
class PlayCardAnimation : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Animation;

  Ref<player::PlayerCharacterController> characterController;  ///< The level's when empty.
  AnimatorControllerRef animatorController;                    ///< Moves while its flag "StartMotion" is set.
  float startAfter = -1;
  float duration = -1;  ///< When not positive, until the objective ends.
  float coolDown = 1;   ///< For the avatar to come to rest before the player gets it back.

  void OnStart() override;
  void OnUpdate() override;
  void OnEnd() override { FinishAnimation(); }
  /// Gives the avatar back. Does nothing unless the animation has begun.
  void FinishAnimation();

 private:
  enum class State { BeforeStart, Playing, Cooldown, Finished };

  AnimatorControllerRef oldController_;
  float timeLeft_ = 0;
  State state_ = State::BeforeStart;
};

}  // namespace orvessa::missions
