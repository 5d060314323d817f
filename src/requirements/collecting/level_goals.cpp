#include "requirements/collecting/level_goals.h"

#include "level/ui/hud/hud_controller.h"

namespace orvessa::requirements {

using level::HUDController;
using level::LevelTags;

void PublishMaxScore(int score, bool increment) {
  LevelTags::Container().SetMaxScore(score, increment);
  // On a focus level the counter shows the focus score, which goes up to 100 whatever the game is worth.
  const int total = LevelTags::Container().GetTag<level::LevelMaxScoreTag>()->MaxScore();
  if (const auto hud = HUDController::Instance()) hud->ShowMaxScoreIfNeeded(total);
}

void PublishCollectables(level::LevelCollectablesAmount target) {
  if (const auto hud = HUDController::Instance()) hud->ShowCollectablesTarget(target.map);
  LevelTags::Container().AddTag(std::move(target));
}

}  // namespace orvessa::requirements
