#pragma once

#include "platform/audio/audio_clip.h"

namespace orvessa::level {

/// Plays an effect once, through the game's audio manager. Without a clip or a manager it does nothing.
void PlaySound(const AudioClipPtr& clip, float volume = 1);

}  // namespace orvessa::level
