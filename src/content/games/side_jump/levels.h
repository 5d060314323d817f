#pragma once

#include "platform/scene/scene_object.h"

/// The runs along the crystal ridge.
namespace orvessa::content {

void BuildFirstJumps(SceneObject& root);
void BuildCrystalRun(SceneObject& root);
void BuildBouncePads(SceneObject& root);
void BuildHighRoad(SceneObject& root);

}  // namespace orvessa::content
