/*
 * Asks the player controller anew at each query, so the ratio and the points text follow the
 * current state of play.
 */
#include "missions/metrics/scorers/task_completion_scorer.h"

#include "player/core/player_character_controller.h"

namespace orvessa::missions {

float TaskCompletionScorer::GetRawScore(MetricBucket) const { return player_->GetScoreRatio(); }

std::string TaskCompletionScorer::GetScoreOfMaxString() const {
  return fmt::format("{}/{}", player_->GetPoints(), player_->GetMaxPoints(-1));
}

}  // namespace orvessa::missions
