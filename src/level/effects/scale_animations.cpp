#include "level/effects/scale_animations.h"

#include "platform/render/effects/line_renderer.h"

namespace orvessa::level {

void TimedChange::RestartClock(float duration) {
  time = duration;
  elapsedTime_ = 0;
  completed_ = false;
  SetEnabled(true);
}

void TimedChange::OnFrame() {
  if (completed_) return;
  elapsedTime_ += Time::Delta();
  const float progress = time > 0 ? Clamp01(elapsedTime_ / time) : 1;
  Apply(progress);
  completed_ = progress >= 1;
  SetEnabled(!completed_);
}

void ScaleOverTime::Restart(Vector3 target, float duration) {
  targetScale = target;
  RestartClock(duration);
}

void ScaleTrailOverTime::Restart(float target, float duration) {
  targetScale = target;
  RestartClock(duration);
}

void ScaleTrailOverTime::Apply(float progress) {
  Object().Get<TrailRenderer>().widthMultiplier = Lerp(startScale, targetScale, progress);
}

void TrailScaleAdjuster::OnFrame() {
  Object().Get<TrailRenderer>().widthMultiplier = Object().LossyScale().x * targetScale;
}

}  // namespace orvessa::level
