/*
 * Draws the progression card from the progression manager, either at once or as a chain of
 * animations from the state last shown. The card remembers the stars, level and threshold it was
 * drawn with, and finds new stars and a level-up by comparing them with the manager. An animated
 * update goes from flying stars to the bar, on a level-up to the chip and the level label, and for
 * most new ranks on to the rank-up picture. The completion callback is handed along this chain to
 * the step that ends it.
 */
#include "screens/progression/user_progression_ui_controller.h"

#include <fmt/format.h>
#include <algorithm>

#include "catalog/localization/localization_manager.h"
#include "people/progress/basic_progress_manager.h"
#include "people/progress/user_progression_manager.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_tweens.h"
#include "screens/progression/progression_screen_controller.h"
#include "screens/widgets/animation_callback.h"
#include "screens/widgets/ready_text.h"

namespace orvessa::screens {
namespace {

using catalog::LocalizationManager, people::UserProgressionManager;

constexpr int kMaxFlyingStars = 10;
constexpr float kStarFlight = 0.8f;
// With 4 ranks of 5 levels this would be 3 * 5 + 1 = 16.
constexpr int kFirstLevelOfLastRank =
    (UserProgressionManager::NumOfRanks - 1) * UserProgressionManager::LevelsPerRank + 1;

UserProgressionManager& Progression() { return UserProgressionManager::Instance(); }

}  // namespace

std::string UserProgressionUIController::GetUserRankDescription(int rank) {
  if (rank < 1 || rank > UserProgressionManager::NumOfRanks) return "";
  return LocalizationManager::GetLocalizedStringForKey(fmt::format("user_progression_rank_key_{}", rank));
}

void UserProgressionUIController::OnEnable() {
  UserProgressionBehaviour::OnEnable();
  // The card may stay in place under the settings, where the language changes; or be hidden meanwhile, and come
  // back without a redraw, to play new stars in.
  KeepWhileEnabled(
      LocalizationManager::RegisterForLocaleChangeEvents([this](catalog::Language) { ShowTextsInLanguage(); }));
  ShowTextsInLanguage();
}

void UserProgressionUIController::OnFirstFrame() {
  // A card that was drawn before its first showing is about to animate from that state.
  if (currentUserLevel_ == 0 && UserProgressionManager::IsReady()) UpdateUI();
}

bool UserProgressionUIController::NeedsToUpdateUI() const {
  return currentUserStars_ < UserProgressionManager::StarCount();
}

void UserProgressionUIController::OnGenerateDebugStars() {
  // While the stars are added the card must not redraw by itself, or the animated update below
  // would find nothing new. A threshold of 10 adds 9 stars.
  const bool followed = std::exchange(autoUpdateUI, false);
  people::BasicProgressManager::Instance()->UpdateStarCountLocally(std::max(1, Progression().LevelUpThreshold() - 1));
  autoUpdateUI = followed;
  UpdateUI(true, nullptr);
}

void UserProgressionUIController::UpdateUI(bool animate, Callback onUpdateCompletedCallback) {
  // The later steps can then call it without a check for null.
  if (!onUpdateCompletedCallback) onUpdateCompletedCallback = [] {};
  StopAnimations();
  if (animate) {
    AnimateStars(onUpdateCompletedCallback);
  } else {
    starsProgressImg->SetFillAmount(Progression().LevelUpProgressionPercent());
    ShowLevelStars();
    ShowStanding();
  }
  // Stored only after AnimateStars has compared the old values with the manager. Its callbacks run
  // later and already see the new ones.
  nextLevelStarsThreshold_ = Progression().LevelUpThreshold();
  currentUserLevel_ = Progression().UserLevel();
  currentUserStars_ = UserProgressionManager::StarCount();
  if (!animate) onUpdateCompletedCallback();
}

void UserProgressionUIController::StopAnimations() {
  KillTweens(*this);
  // A tween cut short can leave the label at a scale between 1 and 1.4.
  if (userLevelTMP) userLevelTMP->Object().SetLocalScale(1);
  // A chip's callback is no tween, so killing the tweens leaves it in place; it could still start
  // a rank-up for an update that has been stopped.
  for (const auto& chip : rankChipsImages)
    if (chip) chip->ForgetCallback();
}

void UserProgressionUIController::AnimateStars(Callback onCompleted) {
  const Sequence sequence(*this);
  if (NeedsToUpdateUI()) {
    StartParticles(UserProgressionManager::StarCount() - currentUserStars_);
    // The first star lands after one gap and its flight, at most 0.7 + 0.8 = 1.5 seconds, so the
    // bar does not move before it. Later stars may still be on their way.
    sequence.AppendInterval(1.6f);
  }
  // Only a gain of exactly one level is played as a level-up. A larger jump takes the other
  // branch, which shows the new level at once.
  const bool levelsUp = Progression().UserLevel() == currentUserLevel_ + 1;
  if (levelsUp) {
    // The bar fills up for the old level and then starts again from empty. The old threshold is
    // captured by value, since the member holds the next one by the time the callback runs; a
    // passed threshold of 10 reads "10/10".
    sequence.Append(TweenFill(*starsProgressImg, 1, animationSpeed))
        .AppendCallback([this, passed = nextLevelStarsThreshold_, onCompleted] {
          starsProgressImg->SetFillAmount(0);
          ShowStars(passed, passed);
          AnimateLevelUp(onCompleted);
        });
  } else {
    ShowStanding();
  }
  sequence
      .Append(TweenFill(*starsProgressImg, Progression().LevelUpProgressionPercent(), animationSpeed)
                  .WithEase(Ease::Linear))
      .AppendCallback([this] { ShowLevelStars(); })
      .AppendInterval(animationSpeed);
  // On a level-up the callback belongs to AnimateLevelUp, so it must not be attached here as well.
  if (!levelsUp) sequence.OnComplete(std::move(onCompleted));
}

void UserProgressionUIController::StartParticles(int num) {
  const int count = std::min(num, kMaxFlyingStars);
  // The stars share about two seconds: 4 come 0.5 seconds apart, 25 are cut to 10 at 0.2, and a
  // single one takes the upper limit of 0.7. The caller passes at least 1.
  const float gap = std::min(2.0f / static_cast<float>(count), 0.7f);
  starCollectedContainer->DestroyChildren();
  const Sequence stars(*this);
  for (int i = 0; i < count; ++i) {
    // The arrival is a delayed call outside the sequence, because a flight lasts longer than the
    // gap and the next star must not wait for it.
    stars.AppendCallback([this] { Instantiate(starCollectedPrefab, starCollectedContainer.Get()); })
        .AppendInterval(gap)
        .AppendCallback([this] { DelayedCall(*this, kStarFlight, [this] { OnStarArrived(); }).WithUnscaledTime(); });
  }
}

void UserProgressionUIController::OnStarArrived() {
  UserProgressionManager::PlaySFXStarCollected();
  SceneObject& glow = starIconImgEffect->Object();
  // Stars can land 0.2 seconds apart while the glow takes 0.4 to shrink, so the previous shrinking
  // may still be running.
  KillTweens(glow);
  glow.SetLocalScale(1);
  // Set before the clip plays, so that the clip's callback shrinks the glow for this star.
  starIconImg->Object().Get<AnimationCallback>().callback = [&glow] { TweenScale(glow, 0, 0.4f); };
  starIconImg->SetEnabled(true);
  starIconImg->Play("StarScale");
}

void UserProgressionUIController::AnimateLevelUp(Callback onCompleted) {
  // Levels of the last rank, the one that enters it included, are drawn without a chip or rank-up
  // animation, and the update ends here.
  if (Progression().UserLevel() >= kFirstLevelOfLastRank) {
    ShowLevelStars();
    ShowStanding();
    onCompleted();
    return;
  }
  // No chips after a level-up means that a new rank has begun. The card still shows the old rank,
  // so its last chip is played: index 4 with 5 levels a rank. With 3 chips in the same rank, index
  // 2 is played.
  const bool opensRank = Progression().UserRankChips() == 0;
  const int filled = opensRank ? UserProgressionManager::LevelsPerRank : Progression().UserRankChips();
  UpdateRankChips(filled);
  // The rank-up waits for the chip's clip to end; without a new rank the clip's end has nothing to
  // start.
  rankChipsImages.at(filled - 1)->StartAnimation(filled - 1, [this, opensRank, onCompleted] {
    if (opensRank) AnimateRankUp(Progression().UserRank(), onCompleted);
  });
  UserProgressionManager::PlaySFXLevelUp();

  SceneObject& label = userLevelTMP->Object();
  const Sequence sequence(*this);
  sequence.Append(TweenScale(label, 1.4f, 0.3f)).Append(TweenScale(label, 1, 0.3f)).AppendCallback([this] {
    ShowLevel();
    ShowLevelStars();
  });
  // With a new rank the callback is left to AnimateRankUp, which finishes later.
  if (!opensRank) sequence.AppendInterval(1.5f).OnComplete(std::move(onCompleted));
}

void UserProgressionUIController::AnimateRankUp(int rank, Callback onCompleted) {
  // Without the panel the picture is left out, but the card still changes its rank after 2 seconds
  // and completes after 7.
  if (const auto panel = Scene::Find<ProgressionScreenController>()) panel->ShowRankUpPanel(rank);
  Sequence(*this)
      .AppendInterval(2)
      .AppendCallback([this] { ShowStanding(); })
      .AppendInterval(5)
      .OnComplete(std::move(onCompleted));
}

void UserProgressionUIController::ShowStars(int gathered, int needed) {
  numOfStarsTMP->SetText(fmt::format("{}/{}", gathered, needed));
}

void UserProgressionUIController::ShowLevelStars() {
  ShowStars(Progression().LevelStars(), Progression().LevelUpThreshold());
}

void UserProgressionUIController::ShowStanding() {
  ShowLevel();
  UpdateRankUI(Progression().UserRank());
  UpdateRankChips(Progression().NormalizedUserRankChips());
}

void UserProgressionUIController::ShowLevel() { ShowLevelLabel(Progression().UserLevel()); }

void UserProgressionUIController::ShowLevelLabel(int level) {
  const std::string prefix = LocalizationManager::GetLocalizedStringForKey("user_progression_level_key_prefix");
  ShowReadyText(*userLevelTMP, fmt::format("{} {}", prefix, level));
}

void UserProgressionUIController::UpdateRankUI(int rank) {
  // Ranks count from 1 and the looks from 0, so rank 2 takes entry 1 here and in the loops below.
  for (const auto& image : rankImages) image->SetSpriteByIndex(rank - 1);
  ShowRankTexts(rank);
  for (int i = 0; i < std::ssize(userRankTitles); ++i) userRankTitles[i]->Object().SetActive(i == rank - 1);
  for (int i = 0; i < std::ssize(astro); ++i) astro[i]->SetActive(i == rank - 1);
}

void UserProgressionUIController::ShowRankTexts(int rank) {
  ShowReadyText(*userRankNumTMP, RankLabel(rank));
  std::string name = GetUserRankDescription(rank);
  // Each word of the name goes on a line of its own.
  std::ranges::replace(name, ' ', '\n');
  for (const auto& title : userRankTitles) ShowReadyText(*title, name);
}

void UserProgressionUIController::ShowTextsInLanguage() {
  // The stored level is used and not the manager's, which may already be ahead of a card whose new
  // stars are still to be played in.
  if (currentUserLevel_ == 0) return;
  // What the card shows stays: an animation that runs goes on from it.
  ShowLevelLabel(currentUserLevel_);
  // With 5 levels a rank, level 5 gives 4 / 5 + 1 = 1 and level 6 gives 2. Levels beyond the last
  // rank stay in it.
  ShowRankTexts(std::min(UserProgressionManager::NumOfRanks,
                         (currentUserLevel_ - 1) / UserProgressionManager::LevelsPerRank + 1));
}

void UserProgressionUIController::UpdateRankChips(int num) {
  for (int i = 0; i < std::ssize(rankChipsImages); ++i) rankChipsImages[i]->EnableActiveState(i < num, false);
}

}  // namespace orvessa::screens
