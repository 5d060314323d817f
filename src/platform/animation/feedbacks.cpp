/*
 * Carries out the common effects: callbacks, switching, spawning and wobbling. The wobble runs as
 * a tween, which the others do without.
 */
#include "platform/animation/feedbacks.h"

namespace orvessa {

void CallbackFeedback::CustomStopFeedback() {
  if (stop_) stop_();
}

void ActivateFeedback::CustomPlayFeedback(Vector3, float) {
  if (target_) target_->SetActive(activates_);
}

void ActivateFeedback::CustomStopFeedback() {
  if (target_) target_->SetActive(!activates_);
}

void SpawnFeedback::CustomPlayFeedback(Vector3 position, float) {
  Instantiate(effect_, position, Quaternion::Identity()).Destroy(lifetime_);
}

void WobbleFeedback::CustomPlayFeedback(Vector3, float feedbacksIntensity) {
  // Finishing the previous wobble first puts the target back, so that `rest` is not read in
  // mid-swing.
  tween_->Complete();
  if (!target_) return;
  const bool scales = channel_ == Channel::Scale;
  const Vector3 rest = scales ? target_->LocalScale() : target_->LocalPosition();
  const Vector3 amount = (scales ? Scale(rest, amount_) : amount_) * feedbacksIntensity;
  const auto wobble = [=, target = target_, swings = swings_](float t) {
    // The swing fades linearly to 0 at `t` 1, which ends exactly at rest. With 1.5 swings the
    // first peak, near `t` 1/6, reaches about 0.83 of `amount`.
    const Vector3 value = rest + amount * (std::sin(t * swings * 2 * kPi) * (1 - t));
    scales ? target->SetLocalScale(value) : target->SetLocalPosition(value);
  };
  *tween_ = Tween::Custom(target_, seconds_, wobble).WithEase(Ease::Linear);
}

}  // namespace orvessa
