/*
 * Registers the sounds and voice-over sets, and builds the object that plays them. Sets gather in
 * process-wide state until AddAudioManagers passes them on.
 */
#include "content/audio/audio_content.h"

#include "catalog/audio/audio_localization_manager.h"
#include "catalog/audio/sfx_player.h"
#include "catalog/audio/voice_over_address.h"
#include "content/audio/sound_effects.h"
#include "level/focus/focus_level_controller.h"

namespace orvessa::content {
namespace {

struct VoiceOverSets {
  std::vector<catalog::AudioSet> sets;
};

}  // namespace

void RegisterAudioContent() {
  RegisterSoundEffects();
  catalog::ProvideSpokenVoiceOvers();
  RegisterVoiceOverSet(level::FocusLevelController::kOpenLevelVoiceOverSet, {"focus/lets_go", "focus/show_me"});
}

// Appends without looking for the name, so registering a name twice keeps both entries.
void RegisterVoiceOverSet(std::string name, std::vector<std::string> keys) {
  ProcessState<VoiceOverSets>().sets.push_back({std::move(name), std::move(keys)});
}

void AddAudioManagers(SceneObject& managers) {
  SceneObject& object = managers.AddChild("Audio");
  auto& audio = object.Add<catalog::AudioLocalizationManager>();
  // One source per mixer group keeps speech, effects and music on separate groups.
  audio.sourceVO = object.Add<AudioSource>({.group = MixerGroup::VoiceOver});
  audio.sourceSFX = object.Add<AudioSource>({.group = MixerGroup::SFX});
  audio.sourceBGMusic = object.Add<AudioSource>({.group = MixerGroup::Music});
  // Takes the sets as they are now, so sets must be registered before the managers are added.
  audio.AudioSetContainer = ProcessState<VoiceOverSets>().sets;

  auto& buttons = object.Add<catalog::SfxPlayer>();
  buttons.buttonTap = {Sfx("ui/tap"), 0.6f};
  buttons.buttonRattle = {Sfx("ui/rattle"), 0.6f};
}

}  // namespace orvessa::content
