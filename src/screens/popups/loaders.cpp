/*
 * Fades the blocking cover in and out and swaps a button's label with its spinner.
 */
#include "screens/popups/loaders.h"

#include "platform/ui/ui_tweens.h"

namespace orvessa::screens {
namespace {

constexpr float kLoaderOpacity = 0.95f;

}  // namespace

void LoaderScreenController::DoOnAwake() {
  blackBgImage->SetAlpha(0);
  HideLoader();
}

void LoaderScreenController::ShowLoader() {
  Object().SetActive(true);
  // Also drops a fade-out still running, whose end would deactivate the object again.
  KillTweens(blackBgImage);
  TweenAlpha(*blackBgImage, kLoaderOpacity, AnimationDuration).WithUnscaledTime();
  defaultLoaderContainer->SetActive(true);
  raycaster->blocksRaycasts = true;
}

void LoaderScreenController::HideLoader() {
  // Input is free at once, while the object stays active until the fade ends.
  raycaster->blocksRaycasts = false;
  defaultLoaderContainer->SetActive(false);
  KillTweens(blackBgImage);
  TweenAlpha(*blackBgImage, 0, AnimationDuration).WithUnscaledTime().OnComplete([this] { Object().SetActive(false); });
}

void LoadingSpinnerController::Show(bool show) {
  btnLabelTMP->Object().SetActive(!show);
  Object().SetActive(show);
}

}  // namespace orvessa::screens
