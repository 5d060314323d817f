#pragma once

#include <optional>
#include <string_view>

namespace orvessa {

/// Every sound goes through one group, and all groups through Master.
enum class MixerGroup { Master, Music, SFX, VoiceOver };

/// The groups' volumes in decibels: 0 is full, kSilence and below is silent.
class AudioMixer {
 public:
  static constexpr float kSilence = -80;

  static std::optional<MixerGroup> FindGroup(std::string_view name);
  static float Decibels(MixerGroup group);
  static void SetDecibels(MixerGroup group, float decibels);
  /// The factor on the group's samples, Master's included.
  static float Gain(MixerGroup group);
};

}  // namespace orvessa
