#pragma once

#include <string>
#include <vector>

#include "platform/animation/timeline/timeline.h"
#include "platform/scene/component.h"

namespace orvessa::level {

/// Speaks a voice-over each time it is enabled.
class PlayLocalizedAudioClipComponent : public Component {
 public:
  std::string path;  ///< The voice-over's key.
  float volume = 1;

 private:
  void OnEnable() override;
};

/// Speaks one of several voice-overs each time it is enabled.
class PlayRandomLocalizedAudioClipComponent : public Component {
 public:
  std::vector<std::string> paths;
  std::string fallbackPath;  ///< Spoken when the chosen one cannot be loaded.
  float volume = 1;

 private:
  void OnEnable() override;
};

/// Marks the stretch of a timeline in which a voice-over speaks. It plays nothing itself.
class LocalizedPlayableAudioClip : public TimelineClip {};

}  // namespace orvessa::level
