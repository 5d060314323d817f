#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/strings.h"

namespace orvessa {

/// Decodes an mp3 file, or a wav file of 16-bit samples, mixing it down to mono. Throws FormatError for anything else.
Waveform DecodeAudioFile(ByteView file);

}  // namespace orvessa
