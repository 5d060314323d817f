/*
 * Slides the progression card in over a dimmed background after a level, and out again when it is
 * dismissed. When a level starts, the card is drawn with the stars held so far and put out of
 * sight; that older state is what the new stars are later played in from. PutAway sets the resting
 * state that Show starts from and Hide returns to.
 */
#include "screens/progression/progression_screen_controller.h"

#include "people/progress/user_progression_manager.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_tweens.h"
#include "screens/game_intro/experience_intro_controller.h"

namespace orvessa::screens {

using people::UserProgressionManager;

Ref<ProgressionScreenController> ProgressionScreenController::GetInstance() {
  return Scene::Find<ProgressionScreenController>(Inactive::Include);
}

void ProgressionScreenController::OnCreate() {
  Keep(btn->onClick.Add([this] { Hide(); }));
  // The card must keep the count from before the level: if it followed new progress by itself,
  // NeedsToUpdateUI would find no difference to play.
  userProgressionUIController->autoUpdateUI = false;
  userProgressionUIController->AddOnPanelClickListener([this] { Hide(); });
  PutAway();
}

void ProgressionScreenController::PutAway() {
  KillTweens(*this);
  btn->Object().SetActive(false);
  backgroundImg->SetAlpha(0);
  backgroundImg->Object().SetActive(false);
  RectOf(*userProgressionUIController).SetAnchoredPosition(hiddenPosition);
  userProgressionUIController->Object().SetActive(false);
  containerPanel->DestroyChildren();
}

void ProgressionScreenController::OnLevelStarted() {
  PutAway();
  // Fixes the count to compare with later: drawn at 12 stars and shown again at 15, the card has 3
  // to play in.
  userProgressionUIController->UpdateUI();
  Disable(true);
}

void ProgressionScreenController::OnLevelStarting() {
  if (UserProgressionManager::IsUserProgressionAllowed()) OnLevelStarted();
}

void ProgressionScreenController::Disable(bool disable) {
  if (disable) userProgressionUIController->DontUpdateOnComponentEnabled(true);
  Object().SetActive(!disable);
}

void ProgressionScreenController::ShowUserProgressionAfterLevelFinished() {
  constexpr float kPause = 0.6f;
  if (!Scene::Find<ExperienceIntroController>() || !UserProgressionManager::IsUserProgressionAllowed() ||
      !userProgressionUIController->NeedsToUpdateUI())
    return;
  Object().SetActive(true);
  userProgressionUIController->Object().SetActive(true);
  DelayedCall(*this, kPause, [this] { Show(); }).WithUnscaledTime();
}

void ProgressionScreenController::Show() {
  // Asked again, because the pause lies between the first check and this call.
  if (!UserProgressionManager::IsUserProgressionAllowed()) return;
  KillTweens(*this);
  btn->Object().SetActive(true);
  backgroundImg->Object().SetActive(true);
  userProgressionUIController->Object().SetActive(true);
  RectTransform& card = RectOf(*userProgressionUIController).SetAnchoredPosition(hiddenPosition);
  // The stars start only once the card is in place, and Hide, passed as the callback, closes the
  // panel after the last step.
  Sequence(*this)
      .Append(TweenAnchoredY(card, appearancePosition.y, animationSpeed).WithEase(Ease::InOutBack))
      .Join(TweenAlpha(*backgroundImg, 0.9f, animationSpeed))
      .OnComplete([this] { userProgressionUIController->UpdateUI(true, [this] { Hide(); }); });
}

void ProgressionScreenController::Hide() {
  // A tap during the slide in also drops the completion that would start the stars.
  KillTweens(*this);
  btn->Object().SetActive(false);
  containerPanel->DestroyChildren();
  Sequence(*this)
      .Append(TweenAnchoredY(RectOf(*userProgressionUIController), hiddenPosition.y, animationSpeed)
                  .WithEase(Ease::InOutBack))
      .Join(TweenAlpha(*backgroundImg, 0, animationSpeed))
      .OnComplete([this] { PutAway(); });
}

void ProgressionScreenController::ShowRankUpPanel(int rankNum) {
  Instantiate(userProgressionRankUpPrefab, containerPanel.Get()).Get<RankUpAnimationController>().OnRankUp(rankNum);
}

}  // namespace orvessa::screens
