/*
 * Fades a surface in and out according to a list of visiting players. The trigger callbacks change
 * the list and play the matching feedback, while OnFrame looks only at whether the list is empty
 * to choose the direction of the fade.
 */
#include "world/objects/switches/switchable_blinking_island.h"

#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "world/objects/effects.h"
#include "world/objects/erase_first.h"

namespace orvessa::world {

void SwitchableBlinkingIsland::OnTriggerEnter(Collider& other) {
  const auto visitor = other.Object().Find<player::IPlayerController>();
  if (isOn || !visitor) return;
  overlappingPlayers_.push_back(visitor);
  // Must follow the change to the list, whose emptiness selects the feedback.
  UpdateVisibilityFeedbacks();
  isOn = true;
}

void SwitchableBlinkingIsland::OnTriggerExit(Collider& other) {
  const auto visitor = other.Object().Find<player::IPlayerController>();
  if (!canTurnOff || !isOn || !visitor) return;
  EraseFirst(overlappingPlayers_, visitor);
  UpdateVisibilityFeedbacks();
  isOn = false;
}

void SwitchableBlinkingIsland::UpdateVisibilityFeedbacks() {
  if (switchOnFeedback) switchOnFeedback->StopFeedbacks();
  PlayFeedback(overlappingPlayers_.empty() ? playerLeftFeedback : playerEnteredFeedback);
}

void SwitchableBlinkingIsland::OnFrame() {
  // At the default speed of 2 a full fade in takes half a second. The clamp stops the value
  // building up beyond 1 during a long stay, which would delay the fade out.
  surfaceAlpha_ = Clamp01(surfaceAlpha_ + Time::Delta() * (overlappingPlayers_.empty() ? -1 : animationSpeed));
  if (!surfaceRenderer) return;
  Material& material = *surfaceRenderer->OwnMaterial();
  material.SetColor(baseColor, material.GetColor(baseColor).WithAlpha(surfaceAlpha_));
}

}  // namespace orvessa::world
