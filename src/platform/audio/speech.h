#pragma once

#include <string>

#include "platform/audio/audio_clip.h"

namespace orvessa {

enum class SpeakerVoice { Male, Female };

/// Speaks a text in the language "en", "he" or "ar". Slow: call it off the main thread. Throws std::runtime_error when
/// the language has no voice.
AudioClipPtr Speak(const std::string& text, const std::string& language, SpeakerVoice voice);

}  // namespace orvessa
