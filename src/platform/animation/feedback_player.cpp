/*
 * Plays a list of effects, at once or through a delayed call, and both ways end in `PlayOne`,
 * which prepares an effect on its first play. `endTime_` tracks when the longest one will be over,
 * and stopping or disabling resets it along with the waiting calls.
 */
#include "platform/animation/feedback_player.h"

#include "platform/core/random.h"

namespace orvessa {

FeedbackPlayer& FeedbackPlayer::Add(Polymorphic<Feedback> feedback) {
  feedbacks_.push_back(std::move(feedback));
  return *this;
}

FeedbackPlayer& FeedbackPlayer::Add(Polymorphic<Feedback> feedback, float delay) {
  feedback->delay = delay;
  return Add(std::move(feedback));
}

void FeedbackPlayer::PlayFeedbacks(Vector3 position, float intensity) {
  // The size and the enabled state are read again each round, because an effect may change either
  // while it plays.
  for (size_t i = 0; i < feedbacks_.size() && IsActiveAndEnabled(); ++i) {
    const Feedback& feedback = *feedbacks_[i];
    if (!feedback.active || !Random().Chance(feedback.chance)) continue;
    // The latest end counts: at time 10, a delay of 0.1 and a duration of 0.4 give 10.5, and a
    // shorter effect does not pull that back.
    endTime_ = std::max(endTime_, Time::Game() + feedback.delay + feedback.FeedbackDuration());
    if (feedback.delay > 0) {
      CallAfter(feedback.delay, [=, this] { PlayOne(i, position, intensity); });
    } else {
      PlayOne(i, position, intensity);
    }
  }
}

void FeedbackPlayer::StopFeedbacks() {
  CancelWaiting();
  for (const auto& feedback : feedbacks_) {
    // An effect that has never played has nothing to stop and may not have its target yet.
    if (feedback->initialized_) Guarded("Feedback", [&] { feedback->CustomStopFeedback(); });
  }
}

void FeedbackPlayer::OnEnable() {
  if (playOnEnable) PlayFeedbacks();
}

void FeedbackPlayer::OnDisable() { CancelWaiting(); }

void FeedbackPlayer::PlayOne(size_t index, Vector3 position, float intensity) {
  Feedback& feedback = *feedbacks_[index];
  Guarded("Feedback", [&] {
    // The flag is set before the calls, so a preparation that throws is not tried again.
    if (!std::exchange(feedback.initialized_, true)) {
      feedback.AutomateTargetAcquisition(*this);
      feedback.CustomInitialization(*this);
    }
    feedback.CustomPlayFeedback(position, intensity);
  });
}

void FeedbackPlayer::CancelWaiting() {
  StopAllRoutines();
  endTime_ = 0;
}

}  // namespace orvessa
