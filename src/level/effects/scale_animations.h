#pragma once

#include "platform/scene/component.h"

namespace orvessa::level {

/// Goes from 0 to 1 over `time`, once, and then disables itself.
class TimedChange : public Component {
 public:
  float time = 0;  ///< Seconds.

  bool IsCompleted() const { return completed_; }

 protected:
  void RestartClock(float duration);

 private:
  void OnFrame() final;
  virtual void Apply(float progress) = 0;

  float elapsedTime_ = 0;
  bool completed_ = false;
};

/// Starts from the scale of its first frame, also after a restart.
class ScaleOverTime : public TimedChange {
 public:
  Vector3 targetScale;

  void Restart(Vector3 target, float duration);

 private:
  void OnFirstFrame() override { originalScale_ = Object().LocalScale(); }
  void Apply(float progress) override { Object().SetLocalScale(Lerp(originalScale_, targetScale, progress)); }

  Vector3 originalScale_;
};

/// The same for the width of its object's trail.
class ScaleTrailOverTime : public TimedChange {
 public:
  float startScale = 0, targetScale = 0;

  void Restart(float target, float duration);

 private:
  void Apply(float progress) override;
};

/// Makes the width of its object's trail follow the object's scale.
class TrailScaleAdjuster : public Component {
 public:
  float targetScale = 0;

 private:
  void OnFrame() override;
};

}  // namespace orvessa::level
