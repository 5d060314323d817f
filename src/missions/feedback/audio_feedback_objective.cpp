/*
 * Spaces out spoken clips with one countdown that both overloads share.
 */
#include "missions/feedback/audio_feedback_objective.h"

#include "missions/core/voice_over.h"
#include "util/list_extensions.h"

namespace orvessa::missions {

void AudioFeedbackObjective::PlayVoiceOver(const std::string& key, std::optional<float> timeToLive) {
  if (key.empty() || timeTillNextClip_ > 0) return;
  // Blocks further clips until the length is known. With a cooldown of 2, a 5 second clip then
  // sets the wait to 5, and a 1 second clip to 2.
  timeTillNextClip_ = cooldownTime;
  VoiceOver::Queue(
      *this, key, 0, [this](float length) { timeTillNextClip_ = std::max(length, cooldownTime); },
      timeToLive.value_or(voiceOverTimeToLive));
}

void AudioFeedbackObjective::PlayVoiceOver(const std::vector<std::string>& keys, std::optional<float> timeToLive) {
  PlayVoiceOver(util::ListExtensions::PickRandom(keys), timeToLive);
}

}  // namespace orvessa::missions
