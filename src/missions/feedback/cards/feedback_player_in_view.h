#pragma once

#include "missions/feedback/objective_feedback.h"

namespace orvessa::input {
class PosePresenceAggregator;
class PoseFPSValidator;
}  // namespace orvessa::input
namespace orvessa::level {
class GuidanceUIController;
}

namespace orvessa::missions {

/// Watches how the player stands in the camera's view. It shows the camera picture and speaks where to move until the
/// framing has been good for a while, and as a small card it stops the game once nobody is seen. Times are seconds.
class FeedbackPlayerInView : public ObjectiveFeedback {
 public:
  float timeToSuccess = 2;
  float cooldown = 5;  ///< After it was hidden.
  float gracePeriodOnUserNotInView = 1;
  /// Until the first spoken suggestion, and between the later ones, each of which waits a little longer.
  float initialTimeToHelp = 6, timeNextToHelp = 4, timeNextToHelpSlowdown = 1.1f;
  float timeNextToHelpWhileGrace = 10;  ///< Between hints to a player who is near the edge.
  float timeToStopInFeedbackMode = 1;
  float timeToSuccessWhenStopped = 2;

  void OnStart() override;
  void OnUpdate() override;
  void OnEnd() override;
  bool ForceShowFeedback() const override { return true; }

  bool IsInGoodPosition() const;
  /// Whether anybody is seen.
  bool IsVisible() const;

 protected:
  bool ShowQueuedFeedback() override { return !IsInGoodPosition(); }
  void OnShowFeedback() override;
  void OnHideFeedback() override;

 private:
  void WatchGoodPosition();
  void WatchBadPosition();
  void ShowOverOtherCards();
  void Guide();
  void StopForMissingPlayer();
  void SpeakSuggestion();
  void RefreshArrows();
  void ResetOverlay(bool showPose);
  bool IsSmallCard() const;
  float TimeNeeded() const;

  Ref<input::PosePresenceAggregator> judge_;
  Ref<input::PoseFPSValidator> fpsValidator_;
  Ref<level::GuidanceUIController> overlay_;
  float timeToClose_ = 0, cooldownLeft_ = 0, gracePeriod_ = 0, timeToHelp_ = 0, timeToStop_ = 0, helpCount_ = 0;
  double feedbackShowStartTime_ = 0;
  bool playedWarning_ = false, getBackIntoFieldOfViewPlayed_ = false, feedbackGameplayStopped_ = false;
};

}  // namespace orvessa::missions
