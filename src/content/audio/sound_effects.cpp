/*
 * Composes short effects as lists of tones and registers them as clips that are synthesised from
 * those lists. Run, Glide and Thud build the lists, operator+ layers them, and Add or AddLoop
 * stores the result under an address. RegisterSoundEffects has to run before Sfx can find these
 * keys, since both use the same path function and clip registry. Times are in seconds; pitches are
 * MIDI notes in Run, but hertz in Glide and Thud.
 */
#include "content/audio/sound_effects.h"

#include "catalog/audio/audio_localization_manager.h"
#include "people/progress/user_progression_manager.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/synth.h"

namespace orvessa::content {
namespace {

using enum Timbre;
using Progression = people::UserProgressionManager;
using Tones = std::vector<Tone>;

// Layers two lists rather than playing them in turn: the tones of b keep their own start times, so
// a part that comes in later must carry its delay, as the last argument of Run provides.
Tones operator+(Tones a, const Tones& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

/// MIDI notes, one every `gap` seconds; the last rings twice as long.
Tones Run(std::initializer_list<int> notes, float gap, float ring, Timbre timbre, float gain = 0.35f, float start = 0) {
  Tones tones;
  // The spacing depends on the gap alone, not on the ring. With a gap of 0.12 and a ring of 0.35
  // neighbouring notes overlap; a ring of 0.14 in a gap of 0.18 leaves short silences.
  for (const int note : notes) {
    tones.push_back({.start = start, .length = ring, .hertz = NoteHertz(note), .gain = gain, .timbre = timbre});
    start += gap;
  }
  // Needs at least one note, since back() of an empty vector is undefined. The bass of "game/win"
  // starts its notes at 0, 0.36 and 0.72; the last lasts 1.2 instead of 0.6 and so ends at 1.92.
  tones.back().length *= 2;
  return tones;
}

// One tone that slides between two pitches, returned as a list so that it can be summed with
// others. The default attack of 5 ms starts it almost at once; a longer one makes it swell in.
Tones Glide(float from, float to, float length, Timbre timbre, float gain = 0.35f, float attack = 0.005f) {
  return {
      {.length = length, .hertz = from, .endHertz = to, .gain = gain, .timbre = timbre, .attack = attack, .decay = 2}};
}

// A falling sine for the body and a shorter, quieter burst of noise for the impact. Thud(150,
// 0.2f) slides from 150 to 50 Hz at gain 0.6, under noise from 900 to 300 Hz that lasts 0.1 s at
// gain 0.2.
Tones Thud(float hertz, float length, float gain = 0.6f) {
  return Glide(hertz, hertz / 3, length, Sine, gain) + Glide(hertz * 6, hertz * 2, length / 2, Noise, gain / 3);
}

void Add(std::string_view key, Tones tones, SynthOptions options = {}) {
  // The closure owns its tones and options, because the arguments are gone by the time it runs. It
  // reads them without moving them out, so it can be called again with the same result.
  AudioClips::Register(catalog::AudioLocalizationManager::GetSfxPath(key),
                       [tones = std::move(tones), options] { return Synthesize(tones, options); });
}

/// Two seconds of steady sound. Each layer is two halves that overlap, so the loop has no seam.
void AddLoop(std::string_view key, const Tones& layers) {
  Tones tones;
  // Layers are copied, so the caller's list stays as it was. Their length, attack, decay and start
  // are overwritten here; pitch, gain and timbre are what a caller chooses.
  for (Tone layer : layers) {
    layer.length = 2;
    layer.attack = 1;
    layer.decay = 1.5f;
    // Starts fall at 0, 0.5, 1 and 1.5, and 0.5 is exact in a float, so the count cannot drift.
    // The copy from 1.5 lasts until 3.5, beyond the two seconds of the loop.
    for (layer.start = 0; layer.start < 2; layer.start += 0.5f) tones.push_back(layer);
  }
  Add(key, tones, {.loopSeconds = 2});
}

void RegisterInterfaceSounds() {
  Add("ui/tap", Glide(900, 620, 0.06f, Triangle, 0.3f));
  Add("ui/rattle", Run({55, 54, 55, 54}, 0.05f, 0.05f, Reed, 0.25f));
  Add("ui/card", Glide(500, 2400, 0.22f, Noise, 0.12f, 0.1f) + Run({79}, 0, 0.15f, Bell, 0.2f, 0.15f));
  Add("generic/stars", Run({84, 88, 91, 96}, 0.07f, 0.3f, Bell), {.echo = 0.25f});
  Add("generic/bar_fill_up", Glide(330, 990, 0.7f, Triangle, 0.25f, 0.2f));
  Add(Progression::SfxStarCollected, Run({88, 95}, 0.06f, 0.2f, Bell));
  Add(Progression::SfxLevelUp, Run({72, 76, 79, 84}, 0.11f, 0.3f, Brass, 0.3f), {.echo = 0.25f});
  // The bells enter at 0.7, together with the sixth and last brass note, which starts at 5 * 0.14.
  Add(Progression::SfxSRankUp,
      Run({67, 72, 76, 79, 76, 84}, 0.14f, 0.45f, Brass, 0.3f) + Run({91, 96, 100}, 0.08f, 0.4f, Bell, 0.2f, 0.7f),
      {.echo = 0.3f});
}

void RegisterGameSounds() {
  Add("game/countdown", Run({72}, 0, 0.12f, Reed));
  Add("game/go", Run({84}, 0, 0.3f, Reed) + Run({79}, 0, 0.3f, Triangle, 0.2f));
  Add("game/win",
      Run({72, 76, 79, 84, 79, 84, 88}, 0.12f, 0.35f, Brass, 0.28f) + Run({48, 55, 60}, 0.36f, 0.6f, Triangle),
      {.echo = 0.3f});
  // Gentle on purpose: the players are patients.
  Add("game/fail", Run({67, 64, 62, 60}, 0.2f, 0.35f, Triangle));
  Add("game/correct", Run({76, 79, 84}, 0.08f, 0.2f, Bell), {.echo = 0.2f});
  Add("game/wrong", Run({58, 55}, 0.16f, 0.16f, Reed, 0.25f));
  Add("game/warning", Run({76, 72, 76, 72}, 0.18f, 0.14f, Triangle, 0.3f));
  Add("game/collect", Run({83, 88}, 0.06f, 0.16f, Bell));
  Add("game/collect_big", Run({79, 83, 86, 91}, 0.05f, 0.22f, Bell), {.echo = 0.25f});
  Add("game/power_up", Glide(260, 1040, 0.5f, Reed, 0.22f, 0.05f) + Run({84, 91}, 0.08f, 0.2f, Bell, 0.25f, 0.4f));
  Add("game/refill", Glide(600, 2600, 0.5f, Noise, 0.15f, 0.15f) + Run({72, 79}, 0.15f, 0.2f, Sine));
  Add("game/pick_up", Glide(400, 800, 0.14f, Triangle));
  Add("game/drop", Glide(700, 320, 0.16f, Triangle));
  // Both sines rise eightfold over the same time, so the upper one stays at 1.5 times the lower, a
  // fifth, all the way up.
  Add("game/teleport", Glide(300, 2400, 0.6f, Sine, 0.25f, 0.1f) + Glide(450, 3600, 0.6f, Sine, 0.12f, 0.2f),
      {.echo = 0.35f});
  Add("game/switch", Run({67, 74}, 0.05f, 0.06f, Pluck));
  Add("game/step", Thud(130, 0.08f, 0.2f));
  Add("game/grab", Thud(220, 0.09f, 0.3f));
  Add("game/jump", Glide(280, 620, 0.2f, Triangle));
  Add("game/land", Thud(150, 0.2f));
  Add("game/hit", Thud(200, 0.22f) + Glide(330, 160, 0.25f, Reed, 0.2f));
  Add("game/explosion", Thud(110, 0.7f, 0.7f) + Glide(1400, 120, 0.9f, Noise, 0.4f));
  Add("game/crumble", Glide(900, 250, 0.5f, Noise, 0.25f) + Run({43, 40, 38}, 0.1f, 0.1f, Pluck));
  Add("game/splash", Glide(2600, 500, 0.5f, Noise, 0.3f, 0.03f));
  Add("game/sizzle", Glide(4200, 2600, 0.6f, Noise, 0.22f, 0.03f));
  Add("game/flap", Glide(350, 1100, 0.25f, Noise, 0.25f, 0.1f));
  Add("game/whoosh", Glide(300, 2000, 0.6f, Noise, 0.25f, 0.25f));
  Add("game/shake", Run({62, 65, 62, 65, 62}, 0.06f, 0.06f, Pluck, 0.25f));
  AddLoop("game/wind_loop",
          {{.hertz = 420, .gain = 0.2f, .timbre = Noise}, {.hertz = 1100, .gain = 0.08f, .timbre = Noise}});
  AddLoop("game/engine_loop",
          {{.hertz = 72, .gain = 0.2f, .timbre = Triangle}, {.hertz = 900, .gain = 0.1f, .timbre = Noise}});
  AddLoop("game/hover_loop",
          {{.hertz = 110, .gain = 0.18f, .timbre = Triangle}, {.hertz = 700, .gain = 0.08f, .timbre = Noise}});
}

/// The six clips of the 3D home.
void RegisterHomeSounds() {
  // The bells start at 0.3 and 0.42, before the glide ends at 0.45, so the two parts join without
  // a pause.
  Add("home/stage_appear", Glide(220, 880, 0.45f, Sine, 0.25f, 0.1f) + Run({79, 86}, 0.12f, 0.25f, Bell, 0.25f, 0.3f),
      {.echo = 0.3f});
  AddLoop("home/cockpit_hum", {{.hertz = 55, .gain = 0.16f, .timbre = Sine},
                               {.hertz = 165, .gain = 0.05f, .timbre = Triangle},
                               {.hertz = 2400, .gain = 0.015f, .timbre = Noise}});
  Add("home/stage_select", Run({76, 83}, 0.07f, 0.18f, Bell), {.echo = 0.2f});
  Add("home/dive", Glide(900, 180, 1.6f, Noise, 0.22f, 0.3f) + Glide(180, 90, 1.6f, Triangle, 0.2f, 0.2f));
  Add("home/toggle_bar", Glide(600, 1200, 0.12f, Triangle, 0.22f));
  Add("home/celebrate",
      Run({72, 76, 79, 84, 88, 91, 96}, 0.11f, 0.3f, Bell, 0.3f) + Run({60, 67, 72}, 0.33f, 0.6f, Reed, 0.18f, 0.1f),
      {.echo = 0.35f});
}

}  // namespace

void RegisterSoundEffects() {
  RegisterHomeSounds();
  RegisterInterfaceSounds();
  RegisterGameSounds();
}

AudioClipPtr Sfx(std::string_view key) { return AudioClips::Get(catalog::AudioLocalizationManager::GetSfxPath(key)); }

}  // namespace orvessa::content
