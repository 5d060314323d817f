/*
 * Counts down while the condition holds and shows the card at zero; a break restarts the count.
 */
#include "missions/feedback/feedback_simple_predicate.h"

namespace orvessa::missions {

void FeedbackSimplePredicate::OnStart() {
  ObjectiveFeedback::OnStart();
  incorrectTimeLeft_ = timeToShow;
}

void FeedbackSimplePredicate::OnUpdate() {
  ObjectiveFeedback::OnUpdate();
  cooldownTimeLeft_ -= Time::Delta();
  // Time on screen or in cooldown does not count towards timeToShow.
  if (cooldownTimeLeft_ > 0 || IsShown()) return;

  if (!ConditionHolds()) {
    incorrectTimeLeft_ = timeToShow;
    return;
  }
  incorrectTimeLeft_ -= Time::Delta();
  if (incorrectTimeLeft_ <= 0) ShowFeedback(false);
}

bool FeedbackSimplePredicate::ConditionHolds() {
  const util::PredicateAccumulator verdicts = predicate.Evaluate();
  return feedbackWhenMatches ? verdicts.All() : verdicts.None();
}

}  // namespace orvessa::missions
