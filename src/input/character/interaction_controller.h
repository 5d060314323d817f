#pragma once

#include <functional>

#include "input/character/interactable.h"

namespace orvessa::input {

/// Works the interactable ahead once its motion has been held for long enough.
class InteractionController {
 public:
  /// Frames without the motion after which a hold is forgotten, and a release-type interaction fires.
  int resetFramesAmount = 5;
  float traceRadius = 0.7f;
  float traceDistance = 2;

  float elapsedTime = 0;
  int framesNotInteracting = 0;

  /// One frame; gives the object being worked, if any. `hasInput` tells whether the motion of a key is held, and is
  /// asked with an empty key when there is nothing ahead.
  Ref<Interactable> Update(const std::function<bool(const std::string& key)>& hasInput, CanInteract& canInteract,
                           const SceneObject& transform, float deltaTime);
  bool CanTraceInteraction(CanInteract& canInteract, const SceneObject& transform) const;

 private:
  Ref<Interactable> Trace(CanInteract& canInteract, const SceneObject& transform) const;
};

}  // namespace orvessa::input
