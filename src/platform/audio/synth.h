#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"

namespace orvessa {

enum class Timbre {
  Sine,
  Triangle,
  Reed,   ///< Hollow, like a soft square wave.
  Brass,  ///< Bright, like a soft sawtooth.
  Bell,   ///< Glassy partials that die away at different rates.
  Pluck,  ///< Starts bright and mellows.
  Noise,  ///< Wind or a drum: a band of noise around the frequency.
};

/// One note of a synthesised sound. Times are seconds.
struct Tone {
  float start = 0, length = 0.2f;
  float hertz = 440;
  float endHertz = 0;  ///< Glides there; 0 holds the pitch.
  float gain = 0.4f;
  Timbre timbre = Timbre::Sine;
  float attack = 0.005f;
  float decay = 3;  ///< The level falls by e to this power over the note; 0 sustains.
};

struct SynthOptions {
  /// Above 0, the clip is a seamless loop of so many seconds: what rings past its end sounds at its start.
  float loopSeconds = 0;
  /// The share of a short echo, 0..1.
  float echo = 0;
};

/// Of a MIDI note number; 69 is the A of 440 Hz.
float NoteHertz(int note);

AudioClipPtr Synthesize(std::vector<Tone> tones, SynthOptions options = {});

}  // namespace orvessa
