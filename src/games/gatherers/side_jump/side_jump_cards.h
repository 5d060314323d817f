#pragma once

#include "games/gatherers/gatherer_card.h"
#include "games/gatherers/side_jump/metrics_gatherer_side_jump.h"
#include "missions/feedback/feedback_simple_predicate.h"

namespace orvessa::games {

using SideJumpCard = GathererCard<MetricsGathererSideJump, missions::FeedbackSimplePredicate>;

/// Shows when the thumb has stayed close to both fingers for longer than `windowInSeconds`: open the hand wide.
class FeedbackSideJumpOpenWide : public SideJumpCard {
 public:
  double thumbIndexFingerMinimumDistanceForOpenHand = 0.07, thumbMiddleFingerMinimumDistanceForOpenHand = 0.09;
  float windowInSeconds = 5;

  void OnUpdate() override;

 private:
  bool ConditionHolds() override { return closedForSeconds_ > windowInSeconds; }

  float closedForSeconds_ = 0;
};

/// Shows when more than seven pinches came within the gatherer's window.
class PinchFingerSlowly : public SideJumpCard {
 private:
  bool ConditionHolds() override { return metricsGatherer->PinchCountInWindow() > 7; }
};

}  // namespace orvessa::games
