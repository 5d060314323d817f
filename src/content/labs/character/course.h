#pragma once

#include "input/character/interactables.h"
#include "input/character/physics_pickable_object.h"

namespace orvessa::content {

/// A straight course along +z, from the origin. Its stations come in this order.
struct CharacterCourse {
  static constexpr float kWallHeight = 2.6f;

  Ref<SceneObject> star;  ///< Gone once it is collected.
  Ref<input::InteractableDoor> door;
  Ref<input::PhysicsPickableObject> crate;  ///< On top of the wall, like the beacon.
  Ref<input::InteractableObject> beacon;
};

CharacterCourse AddCharacterCourse(SceneObject& parent);

}  // namespace orvessa::content
