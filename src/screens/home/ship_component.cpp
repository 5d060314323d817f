/*
 * Switches the ship's thrusters and engine sound together and swings its height on a sine while
 * shaking is on. Switching on acts at once and cancels a pending stop, whereas switching off
 * normally waits for a delayed `StopEngine`. The first frame records the place that the hover and
 * the reset work from.
 */
#include "screens/home/ship_component.h"

#include <cmath>

#include "platform/animation/tween/tweens.h"
#include "platform/core/time.h"

namespace orvessa::screens {

void ShipComponent::EnableThrusters(bool enabled) {
  flying_ = enabled;
  if (enabled) {
    switchOff_.Stop();
    ShowThrusters(true);
    if (audioSource && !audioSource->IsPlaying()) {
      audioSource->clip = engineSound;
      audioSource->loop = true;
      audioSource->Play();
    }
    return;
  }
  // A repeated switch-off keeps the first deadline rather than extending it.
  if (switchOff_.IsRunning()) return;
  // A hidden ship has no frames to wait for.
  if (!IsActiveAndEnabled()) return StopEngine();
  switchOff_ = CallAfter(kRunOnSeconds, [this] { StopEngine(); });
}

void ShipComponent::StopEngine() {
  if (audioSource) audioSource->Stop();
  ShowThrusters(false);
}

void ShipComponent::ResetPosition() { TweenLocalPosition(Object(), initialPosition_, kResetSeconds); }

void ShipComponent::OnFirstFrame() {
  initialPosition_ = Object().LocalPosition();
  hoverCentre_ = initialPosition_.y;
}

void ShipComponent::OnFrame() {
  if (!shaking_) return;
  Vector3 position = Object().LocalPosition();
  // Measured from the fixed centre, not the current height, so the swing cannot add up and drift.
  position.y = hoverCentre_ + amount * static_cast<float>(std::sin(Time::Game() * speed));
  Object().SetLocalPosition(position);
}

void ShipComponent::ShowThrusters(bool shown) {
  for (const Ref<SceneObject>& thruster : {leftThruster, rightThruster}) {
    if (thruster) thruster->SetActive(shown);
  }
}

}  // namespace orvessa::screens
