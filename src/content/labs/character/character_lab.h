#pragma once

#include "platform/scene/scene_object.h"

namespace orvessa::content {

/// A developer's scene, "Scenes/CharacterLab", that shows the character kit at work: a short course with a star, a
/// door, a wall, a beacon and a crate, and a prompt for the next of them.
void BuildCharacterLab(SceneObject& root);

void RegisterCharacterLab();

}  // namespace orvessa::content
