#pragma once

#include "games/gatherers/climbing/metrics_gatherer_climbing.h"
#include "games/gatherers/gatherer_card.h"

namespace orvessa::games {

/// Corrects one kind of climbing fault, once an arm has failed often enough in a row and this was the latest fault.
/// Only a card of the type `Feedback` shows by that rule.
class FeedbackClimbingCorrectArms : public GathererCard<MetricsGathererClimbing> {
 public:
  int showOnSuccessiveFailures = 4;
  FailedMoveCause feedbackFailureType = FailedMoveCause::None;
  bool mirrorOnLeft = false;  ///< Mirrors the figure when the left arm is at fault.

  void OnUpdate() override;

 private:
  void OnShowFeedback() override;
};

}  // namespace orvessa::games
