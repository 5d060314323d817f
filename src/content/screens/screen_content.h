#pragma once

#include "platform/scene/scene_object.h"

namespace orvessa::content {

/// Registers the dialog of the scenes that have no screen stack.
void RegisterScreenContent();

/// Adds the screen stack with the template of every screen, and the cover of the app lock.
void AddAppScreens(SceneObject& sceneRoot);

}  // namespace orvessa::content
