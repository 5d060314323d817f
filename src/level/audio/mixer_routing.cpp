#include "level/audio/mixer_routing.h"

#include "platform/audio/sound_feedback.h"

namespace orvessa::level {
namespace {

std::optional<MixerGroup> FindGroupOrLog(const std::string& name) {
  const auto group = AudioMixer::FindGroup(name);
  if (!group) Log::Error("Cannot find audio group {}", name);
  return group;
}

}  // namespace

void FixAddressableMixerReference::OnCreate() {
  if (const auto found = FindGroupOrLog(group)) Object().Get<AudioSource>().group = *found;
}

void FixMMFSounds::OnCreate() {
  const auto found = FindGroupOrLog(group);
  if (!found) return;
  for (SoundFeedback* sound : Object().Get<FeedbackPlayer>().FeedbacksOfType<SoundFeedback>()) sound->group = found;
}

}  // namespace orvessa::level
