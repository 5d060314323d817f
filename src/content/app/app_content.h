#pragma once

#include "platform/scene/scene_object.h"

namespace orvessa::content {

/// Registers the app's two scenes.
void RegisterAppScenes();

void BuildLauncherScene(SceneObject& root);
void BuildMainScene(SceneObject& root);
/// The development link's server, with its pairing code over everything until a companion connects.
void AddDevelopmentLink(SceneObject& root, int port);
/// Every process-wide manager that no start-up step makes.
void BuildAppControllers(SceneObject& root);

}  // namespace orvessa::content
