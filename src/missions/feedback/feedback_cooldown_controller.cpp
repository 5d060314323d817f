/*
 * Restarts the opening delay on the first frame and, if automatic registration is on, makes itself
 * the shared cooldown of the correction cards it finds.
 */
#include "missions/feedback/feedback_cooldown_controller.h"

#include "missions/feedback/objective_feedback.h"

namespace orvessa::missions {

void FeedbackCooldownController::OnFirstFrame() {
  timeLeft_ = minTimeBeforeFirstFeedback;
  if (!localAutoRegister) return;
  for (const auto& card : Object().FindAll<ObjectiveFeedback>()) {
    if (card->feedbackType == ObjectiveFeedback::FeedbackType::Feedback) card->globalCooldownController = this;
  }
}

}  // namespace orvessa::missions
