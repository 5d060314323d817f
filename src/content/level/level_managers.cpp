/*
 * Puts the audio, focus and result managers on one child object, and gives effects and music a
 * source each, so that they pass through separate mixer groups.
 */
#include "content/level/level_managers.h"

#include "level/audio/game_audio_manager.h"
#include "level/focus/focus_level_manager.h"
#include "level/results/level_result_log_manager.h"

namespace orvessa::content {

void AddLevelManagers(SceneObject& managers) {
  SceneObject& object = managers.AddChild("Levels");
  auto& audio = object.Add<level::GameAudioManager>();
  audio.effectSource = object.Add<AudioSource>({.group = MixerGroup::SFX});
  audio.musicSource = object.Add<AudioSource>({.group = MixerGroup::Music});
  object.Add<level::FocusLevelManager>();
  object.Add<level::LevelResultLogManager>();
}

}  // namespace orvessa::content
