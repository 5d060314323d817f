/*
 * Turns a list of tones into 16-bit samples, 32000 a second. Synthesize settles the length and
 * gives the clip a function that owns the tones. That function runs RenderTones, which adds each
 * tone into one float buffer, then adds the echoes and limits the peaks. Positions in the buffer
 * are taken modulo its length, so whatever runs past the end lands at the start.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>

#include "platform/core/random.h"

namespace orvessa {
namespace {

constexpr int kRate = 32000;
constexpr float kTurn = 2 * kPi;
constexpr float kRelease = 0.02f;  ///< Seconds over which a note's end fades, against clicks.
constexpr float kEchoDelay = 0.19f;
constexpr int kEchoRepeats = 3;

/// A sine at a multiple of the note's frequency, which fades by e to the power of `damping` over the note.
struct Partial {
  float multiple, level, damping;
};

// Multiples must rise within each list, since AddTone stops at the first partial that is too high.
std::vector<Partial> PartialsOf(Timbre timbre) {
  switch (timbre) {
    case Timbre::Triangle:
      return {{1, 0.85f, 0}, {3, -0.1f, 0}, {5, 0.035f, 0}};
    case Timbre::Reed:
      return {{1, 0.75f, 0}, {3, 0.24f, 0}, {5, 0.11f, 0}, {7, 0.05f, 0}};
    case Timbre::Brass:
      return {{1, 0.55f, 0}, {2, 0.28f, 0}, {3, 0.17f, 0}, {4, 0.1f, 0}, {5, 0.05f, 0}};
    case Timbre::Bell:
      return {{1, 0.65f, 0}, {2, 0.2f, 2}, {2.76f, 0.12f, 5}, {5.4f, 0.06f, 10}};
    case Timbre::Pluck:
      return {{1, 0.6f, 0}, {2, 0.25f, 4}, {3, 0.15f, 8}, {4, 0.08f, 14}};
    default:
      return {{1, 1, 0}};
  }
}

/// White noise through a state-variable band-pass filter.
class NoiseBand {
 public:
  float Next(float hertz) {
    // The cap takes hold near 5093 Hz, 32000 / (2 pi), and keeps the feedback between the two
    // states from running away.
    const float tuning = std::min(kTurn * hertz / kRate, 1.0f);
    low_ += tuning * band_;
    band_ += tuning * (source_.Range(-1.0f, 1.0f) - low_ - band_);
    // A lower band is also narrower and passes less of the noise, so dividing by the root evens
    // out the loudness.
    return band_ * 0.8f / std::sqrt(std::max(tuning, 1e-3f));
  }

 private:
  RandomSource source_;
  float low_ = 0, band_ = 0;
};

/// What runs past the end of the mix wraps around.
void AddTone(const Tone& tone, std::vector<float>& mix) {
  const std::vector<Partial> partials = PartialsOf(tone.timbre);
  // A logarithm, so the pitch glides by equal intervals: from 440 to 880 Hz it passes 622 Hz at
  // half time.
  const float glide = tone.endHertz > 0 ? std::log(tone.endHertz / tone.hertz) : 0;
  const size_t first = std::max(0, RoundToInt(tone.start * kRate));
  NoiseBand noise;
  double turns = 0;
  for (int i = 0, count = RoundToInt(tone.length * kRate); i < count; ++i) {
    const float seconds = static_cast<float>(i) / kRate, progress = seconds / tone.length;
    const float hertz = tone.hertz * std::exp(glide * progress);
    // Summed sample by sample, so a gliding pitch bends the wave without a jump in phase.
    turns += hertz / kRate;

    float value = 0;
    if (tone.timbre == Timbre::Noise) {
      value = noise.Next(hertz);
    } else {
      for (const auto& [multiple, level, damping] : partials) {
        // At 16000 Hz and above, a partial would fold back as a false lower tone.
        if (hertz * multiple >= kRate / 2) break;
        // The turns keep their whole part, because a multiple such as 2.76 would jump if they
        // wrapped at 1. The fraction is taken in double, before the float sine would lose it.
        const double phase = turns * multiple;
        value +=
            level * std::exp(-damping * progress) * std::sin(kTurn * static_cast<float>(phase - std::floor(phase)));
      }
    }
    // Rises over the attack and falls over the last 0.02 s. A tone of 0.01 s therefore never
    // passes half its level.
    const float edges = Clamp01(seconds / std::max(tone.attack, 1e-4f)) * Clamp01((tone.length - seconds) / kRelease);
    mix[(first + i) % mix.size()] += value * tone.gain * edges * std::exp(-tone.decay * progress);
  }
}

Waveform RenderTones(const std::vector<Tone>& tones, float seconds, float echo) {
  std::vector<float> dry(std::max(1, RoundToInt(seconds * kRate)));
  for (const Tone& tone : tones) AddTone(tone, dry);

  // Echoes are taken from the dry sound, so they do not echo each other: a share of 0.5 gives 0.5,
  // 0.25 and 0.125 after 0.19, 0.38 and 0.57 s.
  std::vector<float> mix = dry;
  for (int repeat = 1; echo > 0 && repeat <= kEchoRepeats; ++repeat) {
    const size_t delay = RoundToInt(kEchoDelay * kRate) * repeat;
    const float level = std::pow(echo, static_cast<float>(repeat));
    for (size_t i = 0; i < dry.size(); ++i) mix[(i + delay) % mix.size()] += dry[i] * level;
  }

  Waveform sound{.samplesPerSecond = kRate};
  // The soft limit keeps a loud chord from crackling.
  for (const float value : mix) sound.samples.push_back(static_cast<int16_t>(TruncateToInt(std::tanh(value) * 32767)));
  return sound;
}

}  // namespace

float NoteHertz(int note) { return 440 * std::exp2((note - 69) / 12.0f); }

AudioClipPtr Synthesize(std::vector<Tone> tones, SynthOptions options) {
  float seconds = options.loopSeconds;
  if (seconds <= 0) {
    // Without a loop, the clip lasts until the latest tone ends, plus 0.57 s for the echoes, so
    // that no tail wraps onto the start.
    for (const Tone& tone : tones) seconds = std::max(seconds, tone.start + tone.length);
    if (options.echo > 0) seconds += kEchoDelay * kEchoRepeats;
  }
  return std::make_shared<const AudioClip>(
      seconds, [tones = std::move(tones), seconds, options] { return RenderTones(tones, seconds, options.echo); });
}

}  // namespace orvessa
