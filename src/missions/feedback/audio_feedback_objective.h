#pragma once

#include <optional>
#include <string>
#include <vector>

#include "missions/core/objective_requirement.h"

namespace orvessa::missions {

/// Speaks on behalf of a level's events, but not too often. Always met.
class AudioFeedbackObjective : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Feedback;

  float cooldownTime = 0;         ///< Seconds from one clip's start to the next; at least the clip's length.
  float voiceOverTimeToLive = 3;  ///< Seconds that a clip waits for silence, unless the call says otherwise.

  void PlayVoiceOver(const std::string& key, std::optional<float> timeToLive = {});
  /// One of the keys, at random.
  void PlayVoiceOver(const std::vector<std::string>& keys, std::optional<float> timeToLive = {});

  void OnUpdate() override { timeTillNextClip_ -= Time::Delta(); }

 private:
  float timeTillNextClip_ = 0;
};

}  // namespace orvessa::missions
