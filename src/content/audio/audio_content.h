#pragma once

#include <string>
#include <vector>

#include "platform/scene/scene_object.h"

namespace orvessa::content {

/// The sound effects, and speech for the voice-overs.
void RegisterAudioContent();

/// Makes the voice-over key "r:" + name stand for any one of the keys. Call it while registering content.
void RegisterVoiceOverSet(std::string name, std::vector<std::string> keys);

/// The process-wide players of voice-overs, effects, music and button sounds.
void AddAudioManagers(SceneObject& managers);

}  // namespace orvessa::content
