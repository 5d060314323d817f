#pragma once

#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"

namespace orvessa::world {

/// Places a template under a parent: at a local pose, with its own scale multiplied by `scale`.
inline SceneObject& PlaceUnder(SceneObject& parent, const Template& prefab, Vector3 position, Vector3 eulerAngles = {},
                               Vector3 scale = Vector3::One()) {
  const auto place = [&](SceneObject& object) {
    object.SetLocalPosition(position).SetLocalEulerAngles(eulerAngles).SetLocalScale(Scale(object.LocalScale(), scale));
  };
  return Instantiate(prefab, {.parent = &parent, .setUp = place});
}

/// Destroys what a builder has placed, at once, and empties the list.
inline void DestroyAll(std::vector<Ref<SceneObject>>& objects) {
  for (const Ref<SceneObject>& object : std::exchange(objects, {})) {
    if (object) object->DestroyNow();
  }
}

}  // namespace orvessa::world
