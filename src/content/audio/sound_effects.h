#pragma once

#include <string_view>

#include "platform/audio/audio_clip.h"

namespace orvessa::content {

/// Registers every synthesised effect under its address, "quarn/sfx/<key>.mp3".
void RegisterSoundEffects();

/// The effect with a key of sound_effects.cpp, such as "game/collect". Throws for an unknown one.
AudioClipPtr Sfx(std::string_view key);

}  // namespace orvessa::content
