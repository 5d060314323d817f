#pragma once

#include <vector>

#include "requirements/requirement.h"

namespace orvessa {
class TimelineDirector;
}

namespace orvessa::requirements {

/// Plays a cut-scene and waits for its end. The key C skips it.
class PlayTimelineRequirement : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Timeline;

  Ref<TimelineDirector> timeline;  ///< May be empty.
  bool pauseOxygen = true;
  bool keepAliveAfterEnd = false;  ///< The last frame stays.
  bool setCutsceneState = true;    ///< The level stands still meanwhile.

  void OnStart() override;
  void OnUpdate() override;
  bool IsMet() override;
  void OnEnd() override;

 protected:
  void PlayTimeline();

 private:
  void SetOxygenPaused(bool paused) const;

  level::LevelStatus oldStatus_ = level::LevelStatus::None;
};

/// Plays cut-scenes back to back.
class PlayMultipleTimelinesRequirement : public PlayTimelineRequirement {
 public:
  std::vector<Ref<TimelineDirector>> timelines;

  void OnStart() override;
  void OnUpdate() override;
  bool IsMet() override { return PlayTimelineRequirement::IsMet() && index_ >= timelines.size(); }

 private:
  size_t index_ = 0;
};

}  // namespace orvessa::requirements
