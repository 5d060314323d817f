/*
 * Shows a feedback card once either arm has enough failed moves in a row and the latest failure
 * cause is the one this card is about.
 */
#include "games/gatherers/climbing/feedback_climbing_correct_arms.h"

#include "missions/feedback/feedback_cooldown_controller.h"

namespace orvessa::games {

void FeedbackClimbingCorrectArms::OnUpdate() {
  GathererCard::OnUpdate();
  if (state != State::InstructionHidden || feedbackType != FeedbackType::Feedback) return;
  // The cooldown controller is optional; without one, nothing delays the card.
  if (globalCooldownController && globalCooldownController->InCooldown()) return;
  const int failures =
      std::max(metricsGatherer->LeftSuccessiveFailedMoveCount(), metricsGatherer->RightSuccessiveFailedMoveCount());
  if (failures < showOnSuccessiveFailures || metricsGatherer->failedMoveCause() != feedbackFailureType) return;
  // The side is settled before the card is shown, so that it appears for the arm that failed.
  if (mirrorOnLeft) mirrorCard = metricsGatherer->failedMoveSide() == Handedness::Left;
  ShowFeedback(false);
}

void FeedbackClimbingCorrectArms::OnShowFeedback() {
  // A card that stops the game clears the count when it gives the game back.
  if (!stopGameplay) metricsGatherer->ResetFailureCount();
}

}  // namespace orvessa::games
