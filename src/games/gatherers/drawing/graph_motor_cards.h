#pragma once

#include "games/gatherers/drawing/metrics_gatherer_graph_motor.h"
#include "games/gatherers/gatherer_card.h"
#include "missions/feedback/feedback_simple_predicate.h"

namespace orvessa::games {

/// The pointer is more than half a grid width off the line being drawn.
class FeedbackFollowTheLine final : public GathererCard<MetricsGathererGraphMotor, missions::FeedbackSimplePredicate> {
 protected:
  bool ConditionHolds() override;
};

/// The pointer travelled two grid widths or more within about two seconds. It holds for one frame at a time, so its
/// card shows at once.
class FeedbackKeepArmStill final : public GathererCard<MetricsGathererGraphMotor, missions::FeedbackSimplePredicate> {
 public:
  static constexpr float windowSize = 2.0f, windowStride = 1.0f;

  float valueAtCurrentWindowStart = 0, valueAtNextWindowStart = 0;
  float currentWindowStartTime = 0, nextWindowStartTime = 0;

 protected:
  bool ConditionHolds() override;
};

}  // namespace orvessa::games
