#pragma once

#include "platform/physics/physics.h"

/// What the character controllers have in common.
namespace orvessa::input {

/// The capsule from `bottom` to `top` above the character's feet, along its own up.
inline Capsule BodyCapsule(const SceneObject& character, float bottom, float top, float radius) {
  return {character.Position() + character.Up() * bottom, character.Position() + character.Up() * top, radius};
}

/// The character's forward without its vertical part.
inline Vector3 LevelForward(const SceneObject& character) { return character.Forward().WithY(0).Normalized(); }

/// The `T` on the first solid thing that a sphere meets in front of the character's chest.
template <class T>
Ref<T> FindAhead(const SceneObject& character, float radius, float distance) {
  const Vector3 start = character.Position() + character.Up() - character.Forward() * radius;
  const Physics::Hit hit = Physics::SphereCast(start, radius, character.Forward(), distance, Triggers::Ignore);
  return hit ? hit->collider->Object().template Find<T>() : nullptr;
}

}  // namespace orvessa::input
