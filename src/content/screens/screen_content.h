#pragma once

#include "platform/scene/scene_object.h"

namespace orvessa::content {

/// Adds the screen stack with the template of every screen, and the cover of the app lock.
void AddAppScreens(SceneObject& sceneRoot);

}  // namespace orvessa::content
