/*
 * Moves an image's fill by tween: the target is stored at once, while the picture follows over 0.4
 * seconds of unscaled time.
 */
#include "input/guidelines/guideline_fill_bar_controller.h"

#include "platform/ui/ui_tweens.h"

namespace orvessa::input {

void GuidelineFillBarController::SetFillPercentage(float fill) { GetFillingTween(Clamp01(fill)); }

Tween GuidelineFillBarController::GetFillingTween(float fill) {
  curFill_ = fill;
  KillTweens(fillImage);
  return TweenFill(*fillImage, fill, AnimationDuration).WithUnscaledTime();
}

void GuidelineFillBarController::OnEnable() {
  // A tween left running would go on filling the bar after the reset to 0.
  KillTweens(fillImage);
  curFill_ = 0;
  fillImage->SetFillAmount(0);
}

}  // namespace orvessa::input
