#pragma once

#include "games/gatherers/climbing/climbing_measurement.h"
#include "missions/metrics/scorers/combining_scorers.h"

namespace orvessa::games {

/// Builds the climbing game's scorers. Fluency, speed and endurance are worked out at once, for the whole run.
struct ClimbingScorers {
  const ClimbingTuning& tuning;
  const ClimbingData& data;
  const ClimbingMetrics& metrics;
  int bombs = 0;
  double clock = 0;  ///< Seconds of play.

  /// Each arm's share of sound moves, and their mean.
  missions::WeightedAverageScorer Quality() const;
  /// Stops for each metre, beyond one for each bomb.
  missions::SimpleMetricsScorer Fluency() const;
  /// Moves in an active minute; not a score.
  missions::SimpleMetricsScorer Speed() const;
  /// A fifth off for each hit that no stop went before. It has data once `hadChance` holds, or after a stop or a hit.
  missions::SimpleMetricsScorerWithDictionaryRaw Inhibition(std::function<bool()> hadChance) const;
  missions::SimpleMetricsScorerWithDictionaryRaw ReachSymmetry() const;
  /// The share of time with the hands up, lowered when the reach falls off during the play.
  missions::SimpleMetricsScorer Endurance() const;
  missions::SimpleMetricsScorerWithDictionaryRaw BilateralCoordination() const;
  missions::SimpleMetricsScorer DissociatedMovement() const;
};

}  // namespace orvessa::games
