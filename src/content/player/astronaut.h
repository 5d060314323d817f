#pragma once

#include "platform/scene/scene_object.h"

namespace orvessa::content {

/// The hero's model, 1.6 m tall with its soles at the origin, complete with all that the ground behaviour drives.
/// On its own it idles, so it can also stand in a scene without a player. Its face is the renderer on "Face".
void BuildAstronaut(SceneObject& root);

}  // namespace orvessa::content
