#pragma once

#include <functional>

#include "platform/animation/feedback_player.h"
#include "platform/animation/tween/tween.h"
#include "platform/core/runtime_only.h"
#include "platform/scene/templates.h"

namespace orvessa {

/// Calls one function when played and, optionally, another when stopped.
class CallbackFeedback : public Feedback {
 public:
  explicit CallbackFeedback(std::function<void()> play, std::function<void()> stop = {})
      : play_(std::move(play)), stop_(std::move(stop)) {}

 private:
  void CustomPlayFeedback(Vector3, float) override { play_(); }
  void CustomStopFeedback() override;

  std::function<void()> play_, stop_;
};

/// Switches an object on (or off) when played, and the other way when stopped.
class ActivateFeedback : public Feedback {
 public:
  explicit ActivateFeedback(Ref<SceneObject> target, bool activates = true) : target_(target), activates_(activates) {}

 private:
  void CustomPlayFeedback(Vector3, float) override;
  void CustomStopFeedback() override;

  Ref<SceneObject> target_;
  bool activates_;
};

/// Spawns an effect where the feedback is played, and destroys it after `lifetime` seconds.
class SpawnFeedback : public Feedback {
 public:
  SpawnFeedback(Template effect, float lifetime) : effect_(std::move(effect)), lifetime_(lifetime) {}

 private:
  void CustomPlayFeedback(Vector3 position, float) override;

  Template effect_;
  float lifetime_;
};

/// Wobbles an object and lets it settle where it was, also when played again midway.
class WobbleFeedback : public Feedback {
 public:
  float FeedbackDuration() const override { return seconds_; }

 protected:
  enum class Channel { Position, Scale };
  WobbleFeedback(Ref<SceneObject> target, Channel channel, Vector3 amount, float seconds, float swings)
      : target_(target), channel_(channel), amount_(amount), seconds_(seconds), swings_(swings) {}

 private:
  void CustomPlayFeedback(Vector3, float feedbacksIntensity) override;
  void CustomStopFeedback() override { tween_->Complete(); }

  Ref<SceneObject> target_;
  Channel channel_;
  Vector3 amount_;
  float seconds_, swings_;
  RuntimeOnly<Tween> tween_;
};

/// Springs the object's scale by up to the share `amount`.
class PunchScaleFeedback : public WobbleFeedback {
 public:
  explicit PunchScaleFeedback(Ref<SceneObject> target, Vector3 amount = {0.3f, 0.3f, 0.3f}, float seconds = 0.4f)
      : WobbleFeedback(target, Channel::Scale, amount, seconds, 1.5f) {}
};

/// Shakes the object's local position by up to `amount`.
class ShakeFeedback : public WobbleFeedback {
 public:
  explicit ShakeFeedback(Ref<SceneObject> target, Vector3 amount = {0.1f, 0, 0}, float seconds = 0.4f)
      : WobbleFeedback(target, Channel::Position, amount, seconds, seconds * 12) {}
};

}  // namespace orvessa
