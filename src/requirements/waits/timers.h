/*
 * Declares two time-based requirements whose `IsMet()` merely reads the clock that `OnUpdate()`
 * advances, so a wait that is still open needs updates to finish.
 */
#pragma once

#include "requirements/requirement.h"
#include "util/countdown_controller.h"

namespace orvessa::requirements {

class DelayRequirement : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Time;

  float delay = 3;
  bool showTimer = false;  ///< On the HUD.

  void OnStart() override;
  void OnUpdate() override;
  bool IsMet() override { return countdown_.IsFinished(); }
  void OnEnd() override;

 private:
  util::CountdownController countdown_{3};
};

/// The countdown before play, during which the level does not run.
class LevelStartCountdownRequirement : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Time;

  float countdownTime = 3;

  void OnStart() override;
  void OnUpdate() override;
  // A `countdownTime` of zero or less is met at once. Otherwise the comparison is strict: at
  // exactly 3 of 3 it still waits.
  bool IsMet() override { return countdownTime <= 0 || elapsedTime_ > countdownTime; }
  void OnEnd() override;

 private:
  float elapsedTime_ = 0;
};

}  // namespace orvessa::requirements
