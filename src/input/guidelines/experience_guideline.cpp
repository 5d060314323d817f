/*
 * Gives the card's animator its controller at creation, then runs the demonstration that the
 * guidelines controller starts once the panel's entrance ends.
 */
#include "input/guidelines/experience_guideline.h"

#include "platform/animation/animator/animator.h"
#include "platform/animation/tween/tweens.h"

namespace orvessa::input {

void ExperienceGuideline::OnCreate() {
  if (animator) animator->SetController(guidelineAnimatorController);
}

void ExperienceGuideline::StartAnimation() {
  if (!animator) return;
  // Counted in real time, so the wait passes even while the game stands still.
  DelayedCall(*this, AnimationDelay, [this] { animator->SetBool(kStartMotion, true); }).WithUnscaledTime();
  if (rotate3DElementsBy)
    TweenSpin(Object(), Vector3{0, degrees, 0} - Object().LocalEulerAngles(), duration).WithDelay(delay);
}

void ExperienceGuideline::DestroyObject() {
  Object().SetActive(false);
  Object().Destroy();
}

}  // namespace orvessa::input
