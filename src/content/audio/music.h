#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/audio/synth.h"

namespace orvessa::content {

/// What a short, seamless piece is composed from: a pad and a bass on the chords, and a tune that repeats its motifs.
struct Song {
  float beatsPerMinute = 104;
  int keyNote = 60;  ///< MIDI; the scale is major.
  /// One a bar, as steps of the scale from 0. Played twice: the second time the tune answers itself.
  std::vector<int> chords = {0, 4, 5, 3};
  Timbre lead = Timbre::Bell;
  /// 0 is pad and tune alone, 1 adds bass and soft drums, 2 a running arpeggio. Versions of a song that differ in this
  /// alone can be cross-faded.
  int energy = 1;
  uint64_t seed = 1;  ///< Picks the tune.
};

AudioClipPtr Compose(const Song& song);

/// Under the address "quarn/music/<key>.mp3".
void RegisterMusic(std::string_view key, Song song);
/// Throws for an unknown key.
AudioClipPtr Music(std::string_view key);

}  // namespace orvessa::content
