#pragma once

#include <vector>

#include "platform/animation/polymorphic.h"
#include "platform/scene/component.h"

namespace orvessa {

class FeedbackPlayer;

/// One effect of a `FeedbackPlayer`. Subclasses must be copyable; see feedbacks.h for common ones.
class Feedback {
 public:
  bool active = true;
  float delay = 0;   ///< Game seconds after the player was played.
  float chance = 1;  ///< Of playing, 0..1.

  virtual ~Feedback() = default;

  /// Seconds that the effect lasts.
  virtual float FeedbackDuration() const { return 0; }

 private:
  friend class FeedbackPlayer;

  /// Finds a target that was not set, usually on or below the player's object. Once, before the next.
  virtual void AutomateTargetAcquisition(FeedbackPlayer& owner) {}
  /// Once, before the first play.
  virtual void CustomInitialization(FeedbackPlayer& owner) {}
  virtual void CustomPlayFeedback(Vector3 position, float feedbacksIntensity) = 0;
  virtual void CustomStopFeedback() {}

  bool initialized_ = false;
};

/// A list of effects that are played together on a game event, such as a hit or a pick-up.
///
///     onHit = root.Add<FeedbackPlayer>().Add(PunchScaleFeedback(model)).Add(ShakeFeedback(model), 0.1f);
class FeedbackPlayer : public Component {
 public:
  bool playOnEnable = false;

  FeedbackPlayer& Add(Polymorphic<Feedback> feedback);
  FeedbackPlayer& Add(Polymorphic<Feedback> feedback, float delay);
  /// The feedbacks that are a `T`, in order.
  template <class T>
  std::vector<T*> FeedbacksOfType() {
    std::vector<T*> found;
    for (const auto& feedback : feedbacks_) {
      if (auto* typed = dynamic_cast<T*>(&*feedback)) found.push_back(typed);
    }
    return found;
  }

  /// Plays the active feedbacks in order, those without a delay at once. Does nothing unless active and enabled.
  void PlayFeedbacks() { PlayFeedbacks(Object().Position()); }
  void PlayFeedbacks(Vector3 position, float intensity = 1);
  /// Stops what plays and cancels what waits. Disabling the player only cancels.
  void StopFeedbacks();
  bool IsPlaying() const { return Time::Game() < endTime_; }

 private:
  void OnEnable() override;
  void OnDisable() override;
  void PlayOne(size_t index, Vector3 position, float intensity);
  void CancelWaiting();

  std::vector<Polymorphic<Feedback>> feedbacks_;
  double endTime_ = 0;
};

}  // namespace orvessa
