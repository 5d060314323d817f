/*
 * Composes background music from a Song. Compose invents short motifs from the song's seed, Score
 * turns each chord and motif into timed tones, and Finish synthesizes them into a looping clip.
 * RegisterMusic stores this work under a key, and Music fetches the clip by the same key.
 */
#include "content/audio/music.h"

#include <array>
#include <optional>

#include "catalog/audio/audio_localization_manager.h"
#include "platform/audio/audio_clips.h"
#include "platform/core/random.h"

namespace orvessa::content {
namespace {

constexpr int kEighthsPerBar = 8, kOctave = 7;

/// A bar of the tune: for each eighth, a step of the scale above the chord's root, or a rest.
using Motif = std::array<std::optional<int>, kEighthsPerBar>;

/// Strong beats take chord notes and weak ones a neighbour, which suits any chord of the key.
Motif InventMotif(RandomSource& random) {
  // Steps of the scale, not semitones: root, third, fifth and the root an octave up.
  constexpr std::array kChordSteps{0, 2, 4, 7};
  Motif motif;
  int anchor = 0;
  for (int eighth = 0; eighth < kEighthsPerBar; ++eighth) {
    const bool isStrong = eighth % 2 == 0;
    if (isStrong) anchor = random.Pick(kChordSteps);
    // The first eighth always sounds. A weak one lies a step above the last strong pick, even if
    // that one was left as a rest: anchor 4 gives 5.
    if (eighth == 0 || random.Chance(isStrong ? 0.75f : 0.35f)) motif[eighth] = anchor + (isStrong ? 0 : 1);
  }
  return motif;
}

class Score {
 public:
  // An eighth is half a beat, so 60 / 2 / tempo: at 120 beats a minute 0.25 seconds, and a bar
  // lasts 2.
  explicit Score(const Song& song) : song_(song), eighth_(30 / song.beatsPerMinute) {}

  void AddBar(int chord, const Motif& motif) {
    for (const int step : {0, 2, 4}) {
      // The modulo folds the chord into one octave: chord 5 gives steps 5, 0 and 2. Nine eighths
      // let it overlap the next bar by one.
      Note(0, 9, (chord + step) % kOctave, {.gain = 0.06f, .timbre = Timbre::Triangle, .attack = 0.3f, .decay = 1.2f});
    }
    for (int i = 0; i < kEighthsPerBar; ++i) {
      // Lifts the low chords 0 to 3 an octave, so the tune stays above the accompaniment's roots.
      const int tuneRoot = chord > 3 ? chord : chord + kOctave;
      if (motif[i]) Note(i, 3, tuneRoot + *motif[i], {.gain = 0.17f, .timbre = song_.lead});
      if (song_.energy >= 1) AddRhythm(i, chord);
      if (song_.energy >= 2) Note(i, 1, chord + 2 * (i % 3), {.gain = 0.08f, .timbre = Timbre::Pluck});
    }
    // Moves on only after the bar's tones are placed, since Hit counts from this start.
    barStart_ += kEighthsPerBar * eighth_;
  }

  // The loop lasts exactly the bars' length, not until the last tone fades. The tones are moved
  // out, so call this once.
  AudioClipPtr Finish() { return Synthesize(std::move(tones_), {.loopSeconds = barStart_, .echo = 0.22f}); }

 private:
  void AddRhythm(int at, int chord) {
    if (at == 0 || at == 3 || at == 6)
      Note(at, 2.5f, chord - 2 * kOctave, {.gain = 0.2f, .timbre = Timbre::Pluck, .decay = 2});
    if (at % 4 == 0) Hit(at, {.length = 0.14f, .hertz = 130, .endHertz = 45, .gain = 0.25f});
    if (at % 4 == 2) Hit(at, {.length = 0.1f, .hertz = 1900, .gain = 0.07f, .timbre = Timbre::Noise});
    if (at % 2 == 1) Hit(at, {.length = 0.04f, .hertz = 5000, .gain = 0.04f, .timbre = Timbre::Noise});
  }

  void Note(int at, float eighths, int step, Tone tone) {
    constexpr std::array kMajorScale{0, 2, 4, 5, 7, 9, 11};
    // Rounds down, as bass steps are negative: -13 gives octave -2 and scale index 1, where
    // integer division would give -1 and an index of -6.
    const int octave = FloorToInt(static_cast<double>(step) / kOctave);
    tone.hertz = NoteHertz(song_.keyNote + 12 * octave + kMajorScale[step - octave * kOctave]);
    tone.length = eighths * eighth_;
    Hit(at, tone);
  }

  void Hit(int at, Tone tone) {
    tone.start = barStart_ + at * eighth_;
    tones_.push_back(tone);
  }

  // Held by reference, so the song must outlive the score.
  const Song& song_;
  const float eighth_;  ///< Seconds.
  float barStart_ = 0;
  std::vector<Tone> tones_;
};

}  // namespace

AudioClipPtr Compose(const Song& song) {
  RandomSource random(song.seed);
  const Motif theme = InventMotif(random);
  Score score(song);
  for (int pass = 0; pass < 2; ++pass) {
    const Motif answer = InventMotif(random);
    // Even bars repeat the theme throughout; odd bars use an answer that is new in each pass.
    for (size_t bar = 0; bar < song.chords.size(); ++bar) score.AddBar(song.chords[bar], bar % 2 == 0 ? theme : answer);
  }
  return score.Finish();
}

void RegisterMusic(std::string_view key, Song song) {
  // The lambda keeps its own copy of the song, because the parameter is gone once this returns.
  AudioClips::Register(catalog::AudioLocalizationManager::GetMusicPath(key), [song] { return Compose(song); });
}

AudioClipPtr Music(std::string_view key) {
  return AudioClips::Get(catalog::AudioLocalizationManager::GetMusicPath(key));
}

}  // namespace orvessa::content
