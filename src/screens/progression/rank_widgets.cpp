/*
 * Draws the parts that show a player's rank: the chips within it, the picture for a new one and
 * the row of ranks passed, current and to come. A chip learns that its clip has ended by checking
 * each frame whether the animator has been switched off. The row keeps the rank it last drew, so
 * that it can redraw on being enabled or on a change of language.
 */
#include "screens/progression/rank_widgets.h"

#include "catalog/localization/localization_manager.h"
#include "people/progress/user_progression_manager.h"
#include "platform/ui/ui_tweens.h"
#include "screens/widgets/ready_text.h"

namespace orvessa::screens {

using people::UserProgressionManager;

std::string RankLabel(int rank) {
  return catalog::LocalizationManager::GetLocalizedStringForKey("user_progression_rank_key_prefix") + " " +
         std::to_string(rank);
}

void RankChipUIController::EnableActiveState(bool activeChip, bool animate) {
  // The completion of an earlier fade out would otherwise hide a chip that has just been lit.
  KillTweens(*active);
  const float alpha = activeChip ? 1 : 0;
  if (animate) {
    // A fade in needs the image active from the start; a fade out hides it only at the end.
    if (activeChip) active->Object().SetActive(true);
    TweenAlpha(*active, alpha, 0.6f).OnComplete([this, activeChip] { active->Object().SetActive(activeChip); });
  } else {
    active->SetAlpha(alpha);
    active->Object().SetActive(activeChip);
  }
}

void RankChipUIController::StartAnimation(int chipNum, std::function<void()> onAnimationEndCallback) {
  // Activation comes first, because OnEnable switches the animator off.
  Object().SetActive(true);
  animator->SetEnabled(true);
  // With the default prefix, chip 0 plays "LevelUpGold1".
  animator->Play(statePrefix + std::to_string(chipNum + 1));
  onAnimationEnd_ = std::move(onAnimationEndCallback);
}

void RankChipUIController::OnFrame() {
  // The member is emptied before the call, so the callback runs once and may itself start another
  // animation.
  if (onAnimationEnd_ && !animator->IsEnabled()) std::exchange(onAnimationEnd_, nullptr)();
}

void RankUpAnimationController::OnRankUp(int rank) {
  constexpr float kLifetime = 10;
  UserProgressionManager::PlaySFXRankUp();
  // Rank 2 shows entry 0; rank 1 matches no entry.
  for (int i = 0; i < std::ssize(rankUpTMP); ++i) rankUpTMP[i]->Object().SetActive(rank == i + 2);
  for (int i = 0; i < std::ssize(astroPoses); ++i) astroPoses[i]->SetActive(rank == i + 2);
  rankUp->SetLocalScale(1).SetActive(true);
  DelayedCall(*this, kLifetime, [this] { Object().Destroy(); }).WithUnscaledTime();
}

void RankJourneyUIController::SetRankState(int rankNum, RankState state) {
  if (!rankName) {
    Log::Error("rankName cannot be null");
    return;
  }
  ShowReadyText(*rankName, RankLabel(rankNum));
  rankImg->SetState(state != RankState::FutureRank);
  rankName->Object().SetActive(state == RankState::CurrentRank);
  rankPointer->SetActive(state == RankState::CurrentRank);
  rankCompleted->SetActive(state == RankState::RankReached);
}

void UserRankUIController::OnCreate() {
  Keep(UserProgressionManager::Instance().OnProgressionChanged([this] { UpdateRank(); }));
}

void UserRankUIController::OnEnable() {
  UserProgressionBehaviour::OnEnable();
  const auto redraw = [this] {
    // Before the first SetRank there is nothing to redraw.
    if (shownRank_ != 0) SetRank(shownRank_);
  };
  KeepWhileEnabled(
      catalog::LocalizationManager::RegisterForLocaleChangeEvents([redraw](catalog::Language) { redraw(); }));
  redraw();
}

void UserRankUIController::UpdateRank() { SetRank(UserProgressionManager::Instance().UserRank()); }

void UserRankUIController::SetRank(int rank) {
  shownRank_ = rank;
  using enum RankJourneyUIController::RankState;
  // At rank 3, entries 1 and 2 are reached, 3 is current and the later ones lie ahead.
  for (int k = 1; k <= std::ssize(ranks); ++k)
    ranks[k - 1]->SetRankState(k, k == rank ? CurrentRank : k > rank ? FutureRank : RankReached);
}

}  // namespace orvessa::screens
