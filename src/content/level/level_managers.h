#pragma once

#include "platform/scene/scene_object.h"

namespace orvessa::content {

/// The process-wide managers that levels need: game audio, focus configurations and the result store.
/// They come after the app's services and the audio players.
void AddLevelManagers(SceneObject& managers);

}  // namespace orvessa::content
