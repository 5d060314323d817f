/*
 * Tests a meter's fill against a threshold each frame and passes on only the changes, so that
 * switching objects or setting an animator flag happens once per crossing.
 */
#include "level/ui/bars/meter_watchers.h"

#include "level/session/level_tags.h"
#include "platform/animation/animator/animator.h"
#include "player/core/player_events.h"

namespace orvessa::level {

void MeterWatcher::FollowMeter() {
  const player::GenericMeterController* meter = bar ? bar() : nullptr;
  if (!meter) return;
  float threshold = activationValue;
  if (mode == Mode::Seconds) {
    // Turns seconds into a fill: a maximum of 100 draining 5 per second lasts 20 s, so 15 s gives
    // 0.75. Without drain the threshold is 0, which no fill of 0 or more is below.
    threshold = meter->autoDrainRate > 0 ? activationValue / (meter->maxValue / meter->autoDrainRate) : 0;
  }
  SetActivated(meter->GetFill() < threshold);
}

void MeterWatcher::SetActivated(bool activated) {
  if (activated == isActivated_) return;
  isActivated_ = activated;
  OnActivationChanged(activated);
}

void ActivateOnFillAmount::OnFrame() {
  if (LevelTags::Container().HasTag<LevelIsFinishedTag>()) {
    SetActivated(false);
  } else {
    FollowMeter();
  }
}

void ActivateOnFillAmount::OnActivationChanged(bool activated) {
  for (const Ref<SceneObject>& object : objectsToActivate) object->SetActive(activated);
  if (activated && monitorType == MonitorType::Oxygen) {
    player::PlayerEventsTrackingSystem::AddEvent<player::PlayerLowOxygenEvent>();
  }
}

void BlinkOnFillAmount::OnActivationChanged(bool activated) { blinkAnimator->SetBool("Active", activated); }

}  // namespace orvessa::level
