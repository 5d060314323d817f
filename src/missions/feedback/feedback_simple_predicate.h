#pragma once

#include "missions/core/predicate_event.h"
#include "missions/feedback/objective_feedback.h"

namespace orvessa::missions {

/// A card that shows when a condition has held for a while.
class FeedbackSimplePredicate : public ObjectiveFeedback {
 public:
  float timeToShow = 2;             ///< Seconds without a break.
  float cooldownTime = 10;          ///< Seconds after it was hidden.
  bool feedbackWhenMatches = true;  ///< The condition is that all of `predicate` hold; otherwise, that none does.
  PredicateEvent predicate;

  void OnStart() override;
  void OnUpdate() override;

 protected:
  virtual bool ConditionHolds();
  void OnHideFeedback() override { cooldownTimeLeft_ = cooldownTime; }

 private:
  float cooldownTimeLeft_ = 0, incorrectTimeLeft_ = 0;
};

}  // namespace orvessa::missions
