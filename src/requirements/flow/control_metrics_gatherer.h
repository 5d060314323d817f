#pragma once

#include <memory>

#include "missions/metrics/gatherer/base_metrics_gatherer.h"
#include "requirements/requirement.h"

namespace orvessa::requirements {

/// Has the level's movements measured for as long as its objective, or its mission, lasts.
class ControlMetricsGatherer : public ObjectiveRequirement, public RequirementBasedModifier {
 public:
  static constexpr Category kCategory = Category::Metrics;

  Ref<missions::BaseMetricsGatherer> metricsGatherer;                            ///< The scene's when empty.
  std::shared_ptr<const missions::MetricsGathererConfig> metricsGathererConfig;  ///< Needs `updateConfig`.
  bool updateConfig = false;
  bool reset = false;  ///< Forgets what was measured so far.
  missions::BaseMetricsGatherer::State state = missions::BaseMetricsGatherer::State::Processing;
  bool pauseOnEnd = true;

  void OnStart() override;
  void OnEnd() override;

 private:
  void OnCreate() override;
};

}  // namespace orvessa::requirements
