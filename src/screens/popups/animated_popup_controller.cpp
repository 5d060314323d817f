/*
 * Plays the popup in and out as slide first, fade second, measured from the resting values that
 * the first Show or Hide records.
 */
#include "screens/popups/animated_popup_controller.h"

#include "platform/ui/ui.h"
#include "platform/ui/ui_tweens.h"

namespace orvessa::screens {
namespace {

constexpr float kOpeningPause = 0.1f;

}  // namespace

// Records the resting values once; a later call could catch the panel shifted or the background
// faded by an animation.
void AnimatedPopupController::SaveUIState() {
  if (std::exchange(isUIStateSaved_, true)) return;
  orgBlackBg_ = blackBg->Alpha();
  orgPanelPosY_ = panel->AnchoredPosition().y;
}

void AnimatedPopupController::Show(float duration) {
  SaveUIState();
  if (Object().IsActiveSelf()) return;
  Object().SetActive(true);
  // The height is read below, so the layout must be current first. With a rest at 0 and a height
  // of 400, the panel starts at -400.
  Ui::UpdateLayouts();
  blackBg->SetAlpha(0);
  panel->SetAnchoredPosition({panel->AnchoredPosition().x, orgPanelPosY_ - panel->Height()});
  KillTweens(*this);
  Sequence(*this)
      .AppendInterval(kOpeningPause)
      .Append(TweenAnchoredY(*panel, orgPanelPosY_, duration))
      .Append(TweenAlpha(*blackBg, orgBlackBg_, duration))
      .WithEase(Ease::OutQuad);
}

void AnimatedPopupController::Hide(float duration) {
  SaveUIState();
  if (!Object().IsActiveSelf()) return;
  KillTweens(*this);
  Sequence(*this)
      .Append(TweenAnchoredY(*panel, orgPanelPosY_ - panel->Height(), duration))
      .Append(TweenAlpha(*blackBg, 0, duration))
      .WithEase(Ease::InQuad)
      .OnComplete([this] { Object().SetActive(false); });
}

}  // namespace orvessa::screens
