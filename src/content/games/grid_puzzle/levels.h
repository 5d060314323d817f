#pragma once

#include "platform/scene/scene_object.h"

/// The levels of the frozen lake.
namespace orvessa::content {

void BuildFirstHops(SceneObject& root);
void BuildCrystalFloes(SceneObject& root);
void BuildFerryCrossing(SceneObject& root);
void BuildHiddenPath(SceneObject& root);

}  // namespace orvessa::content
