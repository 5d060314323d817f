#pragma once

#include "missions/feedback/objective_feedback.h"
#include "missions/metrics/gatherer/base_metrics_gatherer.h"
#include "platform/scene/scene.h"

namespace orvessa::games {

/// A feedback card of the kind `Card` that watches its game's gatherer.
template <class Gatherer, class Card = missions::ObjectiveFeedback>
class GathererCard : public Card {
 public:
  /// Left empty, it is the scene's.
  Ref<Gatherer> metricsGatherer;

  bool HasCustomMetricsGatherer() const final { return true; }
  Ref<missions::BaseMetricsGatherer> GetMetricsGatherer() const final { return metricsGatherer; }

 protected:
  void OnAwake() override {
    if (!metricsGatherer) metricsGatherer = Scene::Find<Gatherer>();
  }
};

}  // namespace orvessa::games
