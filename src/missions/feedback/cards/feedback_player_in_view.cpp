/*
 * Watches whether the player is well placed in the camera's view and puts up a guiding card when
 * they are not. Once past the waiting state, OnUpdate takes one of three paths a frame: Guide
 * while the card is shown, else WatchGoodPosition or WatchBadPosition. The paths share several
 * countdowns, some of which are reloaded when the card is shown or hidden. They use judge_ without
 * testing it, because OnUpdate turns back first when it is empty.
 */
#include "missions/feedback/cards/feedback_player_in_view.h"

#include "app/analytics/analytics_manager.h"
#include "input/framing/pose_fps_validator.h"
#include "input/framing/pose_presence_aggregator.h"
#include "input/guidelines/experience_guidelines_controller.h"
#include "level/status/level_status_controller.h"
#include "level/ui/hud/guidance_ui_controller.h"
#include "missions/feedback/feedback_controller.h"
#include "missions/metrics/gatherer/base_metrics_gatherer.h"
#include "platform/scene/scene.h"

namespace orvessa::missions {

using input::ExperienceGuidelinesController;
using input::MoveSuggestion;

void FeedbackPlayerInView::OnStart() {
  timeToClose_ = timeToSuccess;
  judge_ = input::PosePresenceAggregator::Instance();
  fpsValidator_ = input::PoseFPSValidator::Instance();
  overlay_ = Scene::Find<level::GuidanceUIController>(Inactive::Include);
  gracePeriod_ = gracePeriodOnUserNotInView;
  timeToStop_ = timeToStopInFeedbackMode;
  // Comes after the lookups: should the base class show the card at once, OnShowFeedback needs
  // judge_ and overlay_.
  ObjectiveFeedback::OnStart();
}

void FeedbackPlayerInView::OnUpdate() {
  if (state == State::Waiting) return;
  ObjectiveFeedback::OnUpdate();
  if (!judge_ || !fpsValidator_) return HideFeedback(false, true);

  // Runs on while the card is shown, but OnHideFeedback sets it anew, so the cooldown counts from
  // the hiding.
  cooldownLeft_ -= Time::Delta();
  if (IsShown()) {
    Guide();
  } else if (IsInGoodPosition()) {
    WatchGoodPosition();
  } else {
    WatchBadPosition();
  }
}

void FeedbackPlayerInView::OnEnd() {
  if (overlay_) overlay_->HideAll();
}

bool FeedbackPlayerInView::IsInGoodPosition() const { return judge_ && judge_->IsMatching(); }

bool FeedbackPlayerInView::IsVisible() const { return judge_ && judge_->IsVisible(); }

void FeedbackPlayerInView::OnShowFeedback() {
  app::AnalyticsManager::TrackShowPlayerInViewFeedbackEvent(feedbackType == FeedbackType::Instruction);
  if (judge_) ExperienceGuidelinesController::GetInstance()->SetCameraGuidanceStyle(judge_->cardGuidelineType);
  timeToHelp_ = initialTimeToHelp;
  helpCount_ = 0;
  playedWarning_ = getBackIntoFieldOfViewPlayed_ = feedbackGameplayStopped_ = false;
  feedbackShowStartTime_ = Time::Real();
  ResetOverlay(true);
  // In running gameplay the clock goes on, until StopForMissingPlayer stops it. OnHideFeedback
  // continues it in either case.
  if (const auto gatherer = GetMetricsGatherer(); gatherer && !GameplayActive()) gatherer->StopClock();
}

void FeedbackPlayerInView::OnHideFeedback() {
  app::AnalyticsManager::TrackHidePlayerInViewFeedbackEvent(feedbackType == FeedbackType::Instruction,
                                                            static_cast<float>(Time::Real() - feedbackShowStartTime_),
                                                            stopGameplay || feedbackGameplayStopped_);
  // With nothing left to wait, WatchGoodPosition can speak a hint on its next frame in gameplay.
  timeToHelp_ = helpCount_ = 0;
  cooldownLeft_ = cooldown;
  gracePeriod_ = gracePeriodOnUserNotInView;
  timeToStop_ = timeToStopInFeedbackMode;
  playedWarning_ = false;
  ResetOverlay(false);
  if (const auto gatherer = GetMetricsGatherer()) gatherer->ContinueClock();
}

void FeedbackPlayerInView::WatchGoodPosition() {
  playedWarning_ = false;
  // One good frame restores the full grace period, so only an unbroken spell out of position
  // brings up the card.
  gracePeriod_ = gracePeriodOnUserNotInView;
  timeToStop_ = timeToStopInFeedbackMode;
  RefreshArrows();
  if (!level::LevelStatusController::Instance()->IsInGameplay()) return;

  timeToHelp_ -= Time::Delta();
  // A position can match and still carry a suggestion. The hint then repeats no sooner than
  // timeNextToHelpWhileGrace seconds later.
  if (judge_->CurrentMoveSuggestion != MoveSuggestion::None && timeToHelp_ <= 0) {
    timeToHelp_ = timeNextToHelpWhileGrace;
    judge_->PlayGraceSuggestionAudio();
  }
}

void FeedbackPlayerInView::WatchBadPosition() {
  gracePeriod_ -= Time::Delta();
  if (gracePeriod_ >= 0) {
    RefreshArrows();
    // The exchange returns the old value, so the hint is spoken once until a good position or a
    // hidden card clears the flag.
    if (!std::exchange(playedWarning_, true)) judge_->PlayGraceSuggestionAudio();
  } else if (cooldownLeft_ < 0) {
    ShowOverOtherCards();
  }
}

void FeedbackPlayerInView::ShowOverOtherCards() {
  // The covered card's size is borrowed for the ShowFeedback call alone and then put back, so that
  // a later showing does not inherit it.
  const input::GuidelineCardSize ownSize = cardSize;
  if (const auto covered = FeedbackController::TopCard(); covered && cardCanStack) {
    if (feedbackType != FeedbackType::FeedbackPlayerInView) cardSize = covered->cardSize;
    if (covered->stopGameplay) MaybeStopGameplay(true);
  }
  ShowFeedback(true);
  cardSize = ownSize;
}

void FeedbackPlayerInView::Guide() {
  const bool framed = IsInGoodPosition();
  // Falls only while the player is out of sight; being visible, even if badly placed, reloads it.
  timeToStop_ = framed || IsVisible() ? timeToStopInFeedbackMode : timeToStop_ - Time::Delta();
  if (framed) {
    timeToClose_ -= Time::Delta();
  } else {
    timeToHelp_ -= Time::Delta();
    // Each frame out of position starts the count again, so the position must be held without a
    // break.
    timeToClose_ = TimeNeeded();
  }
  ExperienceGuidelinesController::GetInstance()->ShowCameraGuidanceActiveOutline(framed);
  if (feedbackType == FeedbackType::Feedback) RefreshArrows();
  if (timeToStop_ <= 0 && IsSmallCard() && !feedbackGameplayStopped_) StopForMissingPlayer();

  // The countdown may pass 0 while the validator is not done; the card stays up until both
  // conditions hold.
  if (timeToClose_ <= 0 && fpsValidator_->IsDoneAndOk()) return HideFeedback(true, true);
  // The range runs backwards to fill the bar: with 2 seconds needed and 0.5 left it shows 0.75.
  UpdateProgressBar(InverseLerp(TimeNeeded(), 0, timeToClose_));
  if (timeToHelp_ <= 0) SpeakSuggestion();
}

void FeedbackPlayerInView::StopForMissingPlayer() {
  MaybeStopGameplay(true);
  // Limits the stop to once per showing, and tells OnHideFeedback to report that gameplay was
  // stopped.
  feedbackGameplayStopped_ = true;
  DrawCard(true, input::GuidelineCardSize::FullScreen, false);
  if (const auto gatherer = GetMetricsGatherer()) gatherer->StopClock();
}

void FeedbackPlayerInView::SpeakSuggestion() {
  ++helpCount_;
  // The count is raised first, so a timeNextToHelp of 4 and a slowdown of 1.5 give pauses of 6 and
  // then 9 seconds.
  timeToHelp_ = timeNextToHelp * std::pow(timeNextToHelpSlowdown, helpCount_);
  // This suggestion is spoken once per showing. Later turns stay silent but still lengthen the
  // pause.
  if (judge_->CurrentMoveSuggestion == MoveSuggestion::GetIntoFieldOfView &&
      std::exchange(getBackIntoFieldOfViewPlayed_, true)) {
    return;
  }
  judge_->PlaySuggestionAudio();
}

void FeedbackPlayerInView::RefreshArrows() {
  if (!overlay_) return;
  switch (judge_->CurrentMoveSuggestion) {
    case MoveSuggestion::None:
      return overlay_->HideAll();
    case MoveSuggestion::MoveBack:
      return overlay_->ShowMoveBackWarning(true);
    case MoveSuggestion::MoveLeft:
      return overlay_->ShowMoveLeftWarning(true);
    case MoveSuggestion::MoveRight:
      return overlay_->ShowMoveRightWarning(true);
    // Other suggestions have no arrow here and leave the overlay as it is.
    default:
      return;
  }
}

void FeedbackPlayerInView::ResetOverlay(bool showPose) {
  if (!overlay_) return;
  overlay_->ShowPoseDebug(showPose);
  overlay_->HideAll();
}

bool FeedbackPlayerInView::IsSmallCard() const {
  return feedbackType == FeedbackType::Feedback || feedbackType == FeedbackType::FeedbackPlayerInView;
}

float FeedbackPlayerInView::TimeNeeded() const {
  // Asked afresh by Guide, so the time needed changes as soon as gameplay stops under a small
  // card.
  return IsSmallCard() && !GameplayActive() ? timeToSuccessWhenStopped : timeToSuccess;
}

}  // namespace orvessa::missions
