#pragma once

#include "platform/scene/scene_object.h"

namespace orvessa::content {

/// Registers the app's two scenes.
void RegisterAppScenes();

void BuildLauncherScene(SceneObject& root);
void BuildMainScene(SceneObject& root);
/// Every process-wide manager that no start-up step makes.
void BuildAppControllers(SceneObject& root);

}  // namespace orvessa::content
