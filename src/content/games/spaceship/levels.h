#pragma once

#include "platform/scene/scene_object.h"

/// The templates of the space-ship game's levels.
namespace orvessa::content {

void BuildFirstLaunch(SceneObject& root);
void BuildMineralRun(SceneObject& root);
void BuildLookAlikes(SceneObject& root);
void BuildOrbitDrops(SceneObject& root);

}  // namespace orvessa::content
