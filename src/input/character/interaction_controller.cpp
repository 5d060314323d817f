/*
 * Looks ahead each frame for an interactable that accepts the character, and adds up the time its
 * motion is held. Past the required time it fires at once, or after the release if the object asks
 * for that.
 */
#include "input/character/interaction_controller.h"

#include "input/character/character_probes.h"

namespace orvessa::input {

Ref<Interactable> InteractionController::Update(const std::function<bool(const std::string& key)>& hasInput,
                                                CanInteract& canInteract, const SceneObject& transform,
                                                float deltaTime) {
  const Ref<Interactable> found = Trace(canInteract, transform);
  const bool isHeld = hasInput(found ? found->InteractionMotionName(canInteract) : "");
  const bool accepts = found && found->CanInteract(canInteract);
  const bool waitsForRelease = accepts && found->WaitForInteractionRelease(canInteract);

  if (accepts && isHeld) {
    framesNotInteracting = 0;
    elapsedTime += deltaTime;
    if (!waitsForRelease && elapsedTime > found->GetInteractionTime(canInteract)) {
      // Starting again from zero lets a motion that stays held fire once per interval.
      elapsedTime = 0;
      found->OnInteraction(canInteract);
    }
    return found;
  }

  const bool isCharged = waitsForRelease && elapsedTime > found->GetInteractionTime(canInteract);
  // With a limit of 5, a gap of up to four frames keeps the time gathered so far. The fifth fires
  // a charged interaction, provided its object is still ahead, and then forgets the hold.
  if (++framesNotInteracting >= resetFramesAmount) {
    if (isCharged) found->OnInteraction(canInteract);
    elapsedTime = 0;
    framesNotInteracting = 0;
  }
  return isCharged ? found : nullptr;
}

bool InteractionController::CanTraceInteraction(CanInteract& canInteract, const SceneObject& transform) const {
  return Trace(canInteract, transform) != nullptr;
}

Ref<Interactable> InteractionController::Trace(CanInteract& canInteract, const SceneObject& transform) const {
  const Ref<Interactable> found = FindAhead<Interactable>(transform, traceRadius, traceDistance);
  return found && found->CanInteract(canInteract) ? found : nullptr;
}

}  // namespace orvessa::input
