/*
 * Counts the time for which fidgeting is allowed, cross-fades to a random animation once the drawn
 * interval has passed, and then draws the next interval.
 */
#include "player/effects/random_idle_animation_controller.h"

#include "platform/animation/animator/animator.h"
#include "platform/core/random.h"

namespace orvessa::player {

void RandomIdleAnimationController::Update(bool canPerform, float time) {
  // One frame that forbids fidgeting restarts the whole wait from zero.
  elapsedTime = canPerform ? elapsedTime + time : 0;
  if (!canPerform || elapsedTime <= nextInterval) return;
  PlayRandomAnimation();
  SetNextInterval();
}

void RandomIdleAnimationController::PlayRandomAnimation() {
  elapsedTime = 0;
  if (animator && !availableAnimations.empty()) animator->CrossFade(Random().Pick(availableAnimations), 0.1f);
}

void RandomIdleAnimationController::SetNextInterval() { nextInterval = Random().Range(minInterval, maxInterval); }

}  // namespace orvessa::player
