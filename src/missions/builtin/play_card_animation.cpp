/*
 * Moves a card's animation through waiting, playing and resting to its end on a single countdown,
 * timeLeft_, which is reloaded at each change of state. OnStart keeps the avatar's own controller
 * aside, and FinishAnimation puts it back.
 */
#include "missions/builtin/play_card_animation.h"

#include "missions/core/level_player.h"
#include "player/core/player_character_controller.h"

namespace orvessa::missions {

namespace {
constexpr AnimationId kStartMotion("StartMotion");
}

void PlayCardAnimation::OnStart() {
  characterController = LevelPlayer(characterController);
  oldController_ = characterController->characterAnimator->Controller();
  timeLeft_ = startAfter;
}

void PlayCardAnimation::OnUpdate() {
  // Without a positive duration the countdown stops here while playing, and the avatar is held
  // until FinishAnimation is called, at the latest by OnEnd.
  if (state_ == State::Finished || (state_ == State::Playing && duration <= 0)) return;
  timeLeft_ -= Time::Delta();
  if (timeLeft_ >= 0) return;

  Animator& animator = *characterController->characterAnimator;
  if (state_ == State::BeforeStart) {
    characterController->SetEnabled(false);
    animator.SetController(animatorController).SetBool(kStartMotion, true);
    timeLeft_ = duration;
    state_ = State::Playing;
  } else if (state_ == State::Playing) {
    animator.SetBool(kStartMotion, false);
    timeLeft_ = coolDown;
    state_ = State::Cooldown;
  } else {
    FinishAnimation();
  }
}

void PlayCardAnimation::FinishAnimation() {
  // OnEnd also comes after a cooldown that has run out; the controller must not be put back twice.
  if (state_ != State::Playing && state_ != State::Cooldown) return;
  characterController->characterAnimator->SetController(oldController_);
  characterController->SetEnabled(true);
  state_ = State::Finished;
}

}  // namespace orvessa::missions
