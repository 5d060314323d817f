/*
 * Stores a rectangle's own layout once, lays it over a target, then tweens it back; ResetState
 * comes before Animate.
 */
#include "input/guidelines/transform_translation_animator.h"

#include "platform/ui/ui_tweens.h"

namespace orvessa::input {

void TransformTranslationAnimator::RememberLayout() {
  if (std::exchange(remembered_, true)) return;
  originalPosition_ = org->AnchoredPosition();
  originalSize_ = org->SizeDelta();
}

void TransformTranslationAnimator::ResetState() {
  // Must precede the writes below, or the target's size and place would be remembered as the
  // original.
  RememberLayout();
  KillTweens(org);
  org->SetSizeDelta(target->Size());
  org->Object().SetPosition(target->Object().Position());
}

void TransformTranslationAnimator::Animate(float animationDuration) {
  TweenAnchoredPosition(*org, originalPosition_, animationDuration).WithUnscaledTime();
  TweenSizeDelta(*org, originalSize_, animationDuration).WithUnscaledTime();
}

}  // namespace orvessa::input
