#pragma once

#include "platform/scene/scene_object.h"

/// The templates of the tracing game's levels, easiest first in each mode.
namespace orvessa::content {

void BuildFirstStrokes(SceneObject& root);
void BuildShapes1(SceneObject& root);
void BuildShapes2(SceneObject& root);
void BuildLetters1(SceneObject& root);
void BuildLetters2(SceneObject& root);
void BuildDigits1(SceneObject& root);
void BuildDigits2(SceneObject& root);

}  // namespace orvessa::content
