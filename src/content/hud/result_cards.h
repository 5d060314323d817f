#pragma once

#include "platform/scene/scene_object.h"

/// The cards of the result screen. Each mirrors itself, so it is also its own right-to-left twin.
namespace orvessa::content {

void BuildNotEnoughDataCard(SceneObject& root);
void BuildNumberCard(SceneObject& root);
void BuildBarsCard(SceneObject& root);
void BuildPiesCard(SceneObject& root);
void BuildSymmetryCard(SceneObject& root);
void BuildWarningCard(SceneObject& root);

}  // namespace orvessa::content
