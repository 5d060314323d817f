#pragma once

#include <vector>

#include "platform/scene/scene_object.h"
#include "world/capabilities.h"

namespace orvessa::world {

/// How an object looks while it is of one kind.
struct TypeVisuals {
  CollectableType type = CollectableType::Shape;
  Ref<SceneObject> visuals;
};

/// Shows the entries of one kind and hides the others.
inline void ShowVisualsOf(const std::vector<TypeVisuals>& list, CollectableType type) {
  for (const TypeVisuals& entry : list) entry.visuals->SetActive(entry.type == type);
}

}  // namespace orvessa::world
