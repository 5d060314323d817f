#pragma once

#include <vector>

#include "input/character/interactable.h"
#include "platform/scene/component.h"
#include "platform/scene/templates.h"

namespace orvessa {
class Animator;
}

namespace orvessa::input {

/// An interactable whose answers are values that a template sets.
class InteractableComponent : public Component, public Interactable {
 public:
  std::string interactionMotionName = "Interact";
  bool waitForInteractionRelease = false;
  float interactionTime;
  bool canInteract = true;

  float GetInteractionTime(input::CanInteract&) const override { return interactionTime; }
  bool CanInteract(input::CanInteract&) const override { return canInteract; }
  std::string InteractionMotionName(input::CanInteract&) const override { return interactionMotionName; }
  bool WaitForInteractionRelease(input::CanInteract&) const override { return waitForInteractionRelease; }

 protected:
  explicit InteractableComponent(float seconds) : interactionTime(seconds) {}
};

/// A door that each interaction opens or closes, unless it is still moving.
class InteractableDoor : public InteractableComponent {
 public:
  enum class State { Closed, Opened, Opening, Closing };

  Ref<Animator> doorAnimator;  ///< Gets the bool "IsOpen".

  InteractableDoor() : InteractableComponent(0) {}

  State GetState() const { return state_; }
  void OnInteraction(input::CanInteract& theObject) override;
  void OpenDoor();
  void CloseDoor();

 private:
  void OnFrame() override;
  void StartMoving(State state);

  State state_ = State::Closed;
  float transitionTime_ = 0;
};

/// Something that can be worked a limited number of times.
class InteractableObject : public InteractableComponent {
 public:
  int maxInteractions = 1;
  Template interactionEffect;  ///< Optional; spawned as a child at each interaction.
  std::vector<Ref<SceneObject>> turnOffWhenNotInteractable;

  bool didInteract = false;
  int interactionsCount = 0;

  InteractableObject() : InteractableComponent(1) {}

  void OnInteraction(input::CanInteract& theObject) override;
  /// Forgets the interactions so far. Setting `canInteract` again is up to the caller.
  void Reset();
};

}  // namespace orvessa::input
