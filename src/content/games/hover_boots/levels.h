#pragma once

#include "platform/scene/scene_object.h"

/// The templates of the hover boots' levels, by mode and from easy to hard.
namespace orvessa::content {

void BuildFirstFlower(SceneObject& root);

void BuildBubbleBay(SceneObject& root);
void BuildReefRun(SceneObject& root);

void BuildPetalPath(SceneObject& root);
void BuildThornballAlley(SceneObject& root);
void BuildMoonlitRibbon(SceneObject& root);

void BuildTwinLoops(SceneObject& root);
void BuildCloverLoops(SceneObject& root);

void BuildLittleGarden(SceneObject& root);
void BuildRainbowGarden(SceneObject& root);

}  // namespace orvessa::content
