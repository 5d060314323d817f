#include "platform/audio/audio_mixer.h"

#include <array>
#include <cmath>

#include "platform/core/enum_names.h"
#include "platform/core/process_state.h"

namespace orvessa {
namespace {

struct Levels {
  std::array<float, 4> decibels{};
};

float& LevelOf(MixerGroup group) { return ProcessState<Levels>().decibels.at(static_cast<size_t>(group)); }

float OwnGain(MixerGroup group) {
  return LevelOf(group) > AudioMixer::kSilence ? std::pow(10.0f, LevelOf(group) / 20) : 0;
}

}  // namespace

std::optional<MixerGroup> AudioMixer::FindGroup(std::string_view name) { return ParseEnum<MixerGroup>(name); }

float AudioMixer::Decibels(MixerGroup group) { return LevelOf(group); }

void AudioMixer::SetDecibels(MixerGroup group, float decibels) { LevelOf(group) = decibels; }

float AudioMixer::Gain(MixerGroup group) {
  return OwnGain(MixerGroup::Master) * (group == MixerGroup::Master ? 1 : OwnGain(group));
}

}  // namespace orvessa
