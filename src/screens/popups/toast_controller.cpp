/*
 * Moves a toast in and out by its pivot and destroys it after the way out, which a timer or a tap
 * starts.
 */
#include "screens/popups/toast_controller.h"

#include "catalog/localization/localization_manager.h"
#include "platform/animation/tween/tweens.h"
#include "platform/ui/ui_tweens.h"

namespace orvessa::screens {
namespace {

constexpr float kMoveSeconds = 0.4f;
// A pivot above 1 pushes the rect down: at 1.8 a toast 100 high has its top 80 below the pivot
// point, while at 0 it lies wholly above.
constexpr float kShownPivot = 1.8f;

Tween MovePivot(RectTransform& rect, float y) {
  KillTweens(rect);
  return TweenPivot(rect, {rect.Pivot().x, y}, kMoveSeconds);
}

}  // namespace

void ToastController::Setup(std::string_view titleKey, std::string_view textKey, float seconds) {
  catalog::LocalizationManager::LocalizeTMP(title, titleKey);
  catalog::LocalizationManager::LocalizeTMP(text, textKey);
  duration = seconds;
}

void ToastController::OnFirstFrame() {
  hideAnimation_ = DelayedCall(*this, duration, [this] { Hide(); });
  MovePivot(RectOf(*this), kShownPivot).WithEase(Ease::InQuint);
  Keep(btn->onClick.Add([this] {
    // The timer must not start a second exit after a tap.
    hideAnimation_.Kill();
    Hide();
  }));
}

void ToastController::Hide() {
  btn->SetInteractable(false);
  MovePivot(RectOf(*this), 0).WithEase(Ease::OutQuint).OnComplete([this] { Object().Destroy(); });
}

}  // namespace orvessa::screens
