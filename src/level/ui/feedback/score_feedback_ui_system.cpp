/*
 * Reads the frame's player events and turns point changes into popups placed over the spot where
 * they happened. Once the level is tagged as finished, it presents the final score a single time:
 * as a full panel with stars and a headline when there is a current level and progression is
 * allowed, otherwise as a plain number with an optional praise. Both ways read the points from the
 * player and put their objects under the same canvas.
 */
#include "level/ui/feedback/score_feedback_ui_system.h"

#include <algorithm>

#include "app/navigation/navigation_manager.h"
#include "catalog/data/game_experience_level.h"
#include "level/focus/focus_level_controller.h"
#include "level/results/analytics_result_source.h"
#include "level/results/level_result_log.h"
#include "level/results/score_panel/game_score_container.h"
#include "level/session/level_tags.h"
#include "level/ui/hud/hud_controller.h"
#include "people/progress/user_progression_manager.h"
#include "platform/render/camera.h"
#include "player/core/player_character_controller.h"
#include "player/core/player_events.h"

namespace orvessa::level {
namespace {

using Bus = player::PlayerEventsTrackingSystem;

}  // namespace

void ScoreFeedbackUISystem::OnFrame() {
  ShowEventPopups();
  LevelTags& tags = LevelTags::Container();
  if (!tags.HasTag<LevelIsFinishedTag>() || tags.HasTag<PresentedLevelScore>()) return;
  // Tagged before presenting, so that an early return further down, such as for 0 points, still
  // counts as done and is not tried again each frame.
  tags.AddTag<PresentedLevelScore>();
  PresentLevelScore();
}

void ScoreFeedbackUISystem::ShowEventPopups() {
  const auto* focus = LevelTags::Container().GetTag<FocusLevelTag>();
  // Effects show unless a focus level asks to hide them. A wrong landing ignores this flag, and an
  // obstacle hit keeps its effect but loses its number.
  const bool showEffects = !focus || !focus->HideScoreEffects;

  if (const auto* landing = Bus::GetEvent<player::WrongLandingSpotEvent>()) {
    ShowPopup(badItemEffect, std::to_string(landing->scoreReduction), landing->position);
  }
  if (const auto* loss = Bus::GetEvent<player::ReducePointsEvent>(); loss && showEffects) {
    ShowPopup(badItemEffect, std::to_string(loss->scoreReduction), loss->position);
  }
  if (const auto* item = Bus::GetEvent<player::PlayerCollectedItemEvent>(); item && showEffects && item->score != 0) {
    // The bad item is a separate event of the same frame, and it replaces the effect of the item's
    // kind. A kind that is not listed gives an empty template, which `ShowPopup` drops.
    const bool isBad = Bus::HasEvent<player::CollectedBadItemEvent>();
    ShowPopup(isBad ? badItemEffect : collectablesAssetMap->GetEffect(item->collectableType),
              std::to_string(item->score), item->position);
  }
  if (const auto* hit = Bus::GetEvent<player::PlayerHitByObstacleEvent>()) {
    const auto entry = std::ranges::find(hitEffects, hit->type, &HitScoreEffects::type);
    if (entry != hitEffects.end()) {
      ShowPopup(entry->effect, showEffects ? fmt::format("-{}", hit->scoreToReduce) : "", hit->position);
    }
  }
}

void ScoreFeedbackUISystem::ShowPopup(const Template& popup, std::string_view text, Vector3 worldPosition) {
  const Ref<Camera> camera = Camera::Main();
  if (!popup || !camera) return;
  const Vector3 onScreen = camera->WorldToScreenPoint(worldPosition);
  // Screen points count from a corner but the popup is anchored at the centre, so half the size is
  // taken off: x 1500 on a width of 1920 becomes 540. Dividing by a canvas scale of 2 below then
  // gives 270 canvas units.
  const Vector2 fromCentre = Vector2{onScreen.x, onScreen.y} - camera->PixelRect().Size() / 2;
  SceneObject& shown = Instantiate(popup, &canvas->Object());
  shown.FindInChildren<Text>()->SetText(text);
  RectOf(shown).SetAnchoredPosition(fromCentre / canvas->Object().LossyScale().x);
}

float ScoreFeedbackUISystem::HeadlinePerformance(float performance, int stars, int maxStars, float pointsShare) {
  // The headline praises no more than the stars and the points do: a movement measured as perfect in a level half
  // done is not "Perfect", nor is a level's one star won with 20 of its 30 points. With no movement measured (no
  // score above 0), the stars and points alone say how it went.
  const float starShare = maxStars > 0 ? static_cast<float>(stars) / static_cast<float>(maxStars) : 1;
  // With 2 of 4 stars and 0.8 of the points this is 0.5, so a performance of 0.9 is held to 0.5
  // while one of 0.3 stays.
  const float earned = std::min(starShare, Clamp01(pointsShare));
  return performance > 0 ? std::min(performance, earned) : earned;
}

void ScoreFeedbackUISystem::PresentLevelScore() {
  // The live focus score is up to an interval old, and what is shown must be what is stored.
  if (FocusLevelController::IsRunningFocusLevel()) FocusLevelController::Instance()->Finish();
  catalog::GameExperienceLevel* level = app::NavigationManager::CurrentLevel();
  if (level && people::UserProgressionManager::IsUserProgressionAllowed()) {
    ShowUserProgressionResult(*level);
    return;
  }
  const int points = player->GetPoints();
  if (points <= 0) return;
  Instantiate(levelScorePrefab, &canvas->Object()).Get<ScoreLabel>().SetScore(points);
  // Praise needs a known maximum; reaching or passing it gives the perfect one, anything less the
  // great one.
  if (const auto* maximum = LevelTags::Container().GetTag<LevelMaxScoreTag>()) {
    Instantiate(points < maximum->MaxScore() ? greatScorePrefab : perfectScorePrefab, &canvas->Object());
  }
}

void ScoreFeedbackUISystem::ShowUserProgressionResult(catalog::GameExperienceLevel& level) {
  // Tested before the HUD is hidden, so that without a panel the HUD stays.
  if (!gameScoreContainer) return;
  if (const auto hud = HUDController::Instance()) hud->Hide();
  const auto source = AnalyticsResultSource::Find();
  // Without a measurement 1 is used, which leaves the headline to the stars and points, since the
  // lower value wins.
  const float performance = source ? source->AveragePerformance().value_or(1) : 1;
  const int stars = level.LevelScoreToStars(player->GetScoreRatio());
  auto& panel = Instantiate(gameScoreContainer, &canvas->Object()).Get<GameScoreContainer>();
  panel.SetScore(level.maxStarCount, stars, player->GetPoints(), EffortStars(stars, level.maxStarCount),
                 level.GameExperiencePlayingAction(),
                 HeadlinePerformance(performance, stars, level.maxStarCount, player->GetScoreRatio()));
  // Points are hidden only if there were none to win and none were won.
  if (player->GetMaxPoints(-1) < 1 && player->GetPoints() <= 0) panel.HidePoints();
}

}  // namespace orvessa::level
