#pragma once

#include "games/gatherers/gatherer_card.h"
#include "games/gatherers/puzzle/metrics_gatherer_puzzle_game.h"
#include "missions/feedback/feedback_simple_predicate.h"

namespace orvessa::games {

using PuzzleCard = GathererCard<MetricsGathererPuzzleGame, missions::FeedbackSimplePredicate>;

/// Shows when the player makes a fist: one finger should press alone.
class FeedbackOneFingerOnly : public PuzzleCard {
 private:
  bool ConditionHolds() override { return metricsGatherer->FistMade(); }
};

/// Shows when the fingers press more often than `_maximumPressesPerTimeWindow` times in the gatherer's window.
class MoveFingersSlowly : public PuzzleCard {
 public:
  int _maximumPressesPerTimeWindow = 7;

 private:
  bool ConditionHolds() override { return metricsGatherer->FingerBendsCountInWindow() > _maximumPressesPerTimeWindow; }
};

}  // namespace orvessa::games
