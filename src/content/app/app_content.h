#pragma once

#include "platform/scene/scene_object.h"

namespace orvessa::content {

/// The address of the dialog that the launcher and the gamified home show. Its root holds an app::DialogView and covers
/// its parent.
inline constexpr const char* kStandaloneDialogTemplate = "Dialogs/Standalone";

/// Registers the app's two scenes.
void RegisterAppScenes();

void BuildLauncherScene(SceneObject& root);
void BuildMainScene(SceneObject& root);
/// Every process-wide manager that no start-up step makes.
void BuildAppControllers(SceneObject& root);

}  // namespace orvessa::content
