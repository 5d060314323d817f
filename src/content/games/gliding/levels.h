#pragma once

#include "platform/scene/scene_object.h"

/// The templates of the gliding game's levels.
namespace orvessa::content {

void BuildFirstFlight(SceneObject& root);

// Courses of star rings.
void BuildEmberBay(SceneObject& root);
void BuildWindingWinds(SceneObject& root);
void BuildVolcanoRun(SceneObject& root);

// Islands to be visited in order.
void BuildThreeNumbers(SceneObject& root);
void BuildFourShapes(SceneObject& root);
void BuildFiveNumbers(SceneObject& root);
void BuildShapesAndColors(SceneObject& root);

}  // namespace orvessa::content
