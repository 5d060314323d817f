#pragma once

#include <string>

#include "platform/scene/scene_object.h"

namespace orvessa::input {

/// A character that interacts with things. It need not be a component.
class CanInteract {
 public:
  virtual ~CanInteract() = default;
  virtual SceneObject& GetTransform() const = 0;
};

/// Something that is worked by holding a motion; a component on the object of the collider that the character finds.
class Interactable {
 public:
  virtual ~Interactable() = default;
  virtual void OnInteraction(input::CanInteract& theObject) = 0;
  /// Seconds for which the motion must be held.
  virtual float GetInteractionTime(input::CanInteract& theObject) const = 0;
  virtual bool CanInteract(input::CanInteract& theObject) const = 0;
  /// The key of the motion input.
  virtual std::string InteractionMotionName(input::CanInteract& theObject) const = 0;
  /// Whether it fires after the release instead of while the motion is held.
  virtual bool WaitForInteractionRelease(input::CanInteract& theObject) const = 0;
};

}  // namespace orvessa::input
