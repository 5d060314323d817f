/*
 * Remembers the scene's root objects when it is created and, when it is destroyed, destroys those
 * roots that were not among them and hold no Canvas.
 */
#include "level/session/level_leftovers.h"

#include <algorithm>

#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"

namespace orvessa::level {

void LevelLeftovers::OnCreate() { earlierRoots_.assign(Scene::Roots().begin(), Scene::Roots().end()); }

void LevelLeftovers::OnDestroy() {
  for (SceneObject* root : Scene::Roots()) {
    const bool isEarlier = std::ranges::find(earlierRoots_, Ref(root)) != earlierRoots_.end();
    if (!isEarlier && !root->Find<Canvas>()) root->Destroy();
  }
}

}  // namespace orvessa::level
