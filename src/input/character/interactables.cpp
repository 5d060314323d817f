/*
 * Implements a door that moves between open and closed on a timer, and an object that counts its
 * uses and switches others off when they run out.
 */
#include "input/character/interactables.h"

#include "platform/animation/animator/animator.h"

namespace orvessa::input {
namespace {
constexpr float kDoorSeconds = 2;
}

void InteractableDoor::OnInteraction(input::CanInteract&) {
  if (!canInteract) return;
  if (state_ == State::Opened) {
    CloseDoor();
  } else if (state_ == State::Closed) {
    OpenDoor();
  }
}

// Unlike an interaction, a direct call also works in mid-movement: on a closing door it reverses
// the direction and starts the full time again.
void InteractableDoor::OpenDoor() {
  if (state_ != State::Opened) StartMoving(State::Opening);
}

void InteractableDoor::CloseDoor() {
  if (state_ != State::Closed) StartMoving(State::Closing);
}

void InteractableDoor::OnFrame() {
  if (state_ != State::Opening && state_ != State::Closing) return;
  transitionTime_ += Time::Delta();
  if (transitionTime_ > kDoorSeconds) state_ = state_ == State::Opening ? State::Opened : State::Closed;
}

void InteractableDoor::StartMoving(State state) {
  state_ = state;
  transitionTime_ = 0;
  if (doorAnimator) doorAnimator->SetBool("IsOpen", state == State::Opening);
}

void InteractableObject::OnInteraction(input::CanInteract&) {
  if (!canInteract) return;
  // With a maximum of 3, the first two uses keep it interactable and the third, 3 < 3, ends it.
  canInteract = ++interactionsCount < maxInteractions;
  didInteract = true;
  if (interactionEffect) Instantiate(interactionEffect, &Object()).SetActive(true);
  if (canInteract) return;
  for (const Ref<SceneObject>& object : turnOffWhenNotInteractable) {
    if (object) object->SetActive(false);
  }
}

void InteractableObject::Reset() {
  interactionsCount = 0;
  didInteract = false;
}

}  // namespace orvessa::input
