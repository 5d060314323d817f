/*
 * Works out what a level is worth and stores it in the level tags, telling the HUD where that is
 * wanted. The worth comes from a container's descendants, from the scene's spawners, from hover
 * courses or from a fixed number. A container's score is added to the maximum so far, while the
 * other sources replace it, so the order in which these requirements run affects the total.
 */
#include "requirements/collecting/max_score.h"

#include "level/ui/hud/hud_controller.h"
#include "platform/scene/scene.h"
#include "requirements/collecting/level_goals.h"
#include "world/builders/hover_course/hovering_course_creator.h"
#include "world/builders/spawner/moving_elements_spawner.h"
#include "world/objects/collectables/collectable_item.h"

namespace orvessa::requirements {

using input::CollectableType;
using level::HUDController;
using level::LevelCollectablesAmount;
using level::LevelTags;
using world::MovingElementsSpawner;

void AddMaxScoreFromCollectableContainer::OnStart() {
  if (!container) return;
  // Bound by reference, so several containers add up in the one stored tag, even when the HUD is
  // not told.
  auto& target = LevelTags::Container().GetOrAddTag<LevelCollectablesAmount>();
  int score = 0, counted = 0;
  for (const auto& item : container->FindAllInChildren<input::Collectable>()) {
    target.items.emplace_back(item->GetTransform());
    // The limit holds for score and counts, not for the list of items. With a limit of 3 and five
    // items, all five are listed and the first three are counted.
    if (maxElements >= 1 && ++counted > maxElements) continue;
    score += item->GetScore();
    if (world::CollectablesExtension::HasCollectableIcon(item->GetCollectableType()))
      ++target.map[item->GetCollectableType()];
  }
  // Bonuses come on top, whatever the limit is.
  for (const auto& bonus : container->FindAllInChildren<world::CanAddToScore>()) score += bonus->GetScore();

  publishMaxScore ? PublishMaxScore(score, true) : LevelTags::Container().SetMaxScore(score, true);
  // Passes a copy, since the target is the stored tag itself and the callee adds its argument to
  // the same container.
  if (publishCollectables) PublishCollectables(target);
}

void PublishLevelMaxScore::OnUpdate() {
  // With 10 frames to wait, the first ten updates return here and the eleventh publishes.
  if (isMet_ || ++frames_ <= framesToWait) return;
  isMet_ = true;
  Publish();
}

void PublishLevelMaxScore::Publish() { PublishMaxScore(GetMaxScore()); }

void PublishCollectionLevelMaxScore::Publish() {
  // The base version calls GetMaxScore, which is virtual and so lands in the override below.
  if (publishScore) PublishLevelMaxScore::Publish();
  LevelCollectablesAmount target;
  level::LevelObstaclesAmount obstacles;
  for (const auto& spawner : Scene::FindAll<MovingElementsSpawner>()) {
    for (const auto& item : spawner->GetCollectableItems()) target.items.push_back(item);
    for (const auto& [type, count] : spawner->GetCollectablesAmount()) target.map[type] += count;
    obstacles.amount += spawner->GetObstaclesAmount();
  }
  if (publishCollectableAmount) PublishCollectables(std::move(target));
  // Stored whatever the two publish switches say.
  LevelTags::Container().AddTag(std::move(obstacles));
}

int PublishCollectionLevelMaxScore::GetMaxScore() {
  // A destination worth 50 and two spawners worth 30 and 20 make 100.
  int score = reachDestinationScore;
  for (const auto& spawner : Scene::FindAll<MovingElementsSpawner>()) score += spawner->GetTotalScore();
  return score;
}

void SetMaxLevelScore::OnStart() {
  // Tests whether a maximum exists, not how high it is, so one of 0 stays too.
  if (forceOverride || !LevelTags::Container().HasTag<level::LevelMaxScoreTag>()) PublishMaxScore(maxLevelScore);
}

void SetupHoverCourseScore::OnStart() {
  LevelCollectablesAmount target;
  int score = 0;
  for (const auto& course : courseConfigurations) {
    for (const auto& item : course->Object().FindAllInChildren<input::Collectable>()) {
      target.items.emplace_back(item->GetTransform());
      score += item->GetScore();
      const CollectableType type = item->GetCollectableType();
      // Relies on the order of the enumerators: a kind declared between these two would count as a
      // mineral.
      if (type >= CollectableType::Mineral1 && type <= CollectableType::Mineral3) ++target.map[type];
    }
  }
  PublishCollectables(std::move(target));
  PublishMaxScore(score);
}

void ShowCollectablesTargetRequirement::OnStart() { HUDController::Instance()->ShowCollectablesTargetAmount(show); }

}  // namespace orvessa::requirements
