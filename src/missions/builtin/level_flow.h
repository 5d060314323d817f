#pragma once

#include <optional>
#include <string>

#include "level/results/analytics_result_source.h"
#include "level/status/level_status_controller.h"
#include "missions/core/mission_modifier.h"
#include "missions/core/objective_requirement.h"

namespace orvessa::missions {

/// Leaves the level after a while. Never met.
class ExitLevelRequirement : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::LevelFlow;

  float delay = 3;  ///< Seconds; at least 3 with the end screen.
  bool showLevelEndScreen = false;
  std::string levelEndMessageKey;
  level::LevelFinishStatus finishStatus = level::LevelFinishStatus::Success;

  void OnStart() override;
  void OnUpdate() override;
  bool IsMet() override { return false; }

 private:
  float elapsedTime_ = 0;
  bool exited_ = false;
};

/// Ends play with a success, which brings up the score panel, and serves that panel's detailed screen. Met once the
/// player has closed the detailed screen.
class ShowAnalyticsResultScreen : public ObjectiveRequirement, public level::AnalyticsResultSource {
 public:
  static constexpr Category kCategory = Category::Metrics;

  Ref<BaseMetricsGatherer> metricsGatherer;  ///< The level's when empty.
  bool exitGameOnClose = true;

  void OnStart() override;
  bool IsMet() override { return screenClosed_; }
  void OnEnd() override;

  void OnShowAnalyticsScore() override;
  std::optional<float> AveragePerformance() const override;

 private:
  Ref<BaseMetricsGatherer> Gatherer() const;
  void OnScreenClosed();

  bool screenClosed_ = false;
};

/// Stops the pose engine.
class UnloadTavrinController : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::TavrinAI;

  void OnStart() override;
};

class SetFramesPerSecondModifier : public MissionModifier {
 public:
  static constexpr Category kCategory = Category::LevelDesign;

  int targetFPS = 60;

  void OnStart() override;
};

}  // namespace orvessa::missions
