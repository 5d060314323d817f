#pragma once

#include "platform/cloud/value.h"
#include "platform/core/date_time.h"

namespace orvessa::cloud {

/// A level's result as the benchmarks' devices store it, so that the jobs count it into the player's progress and
/// statistics; `index` picks its stars.
inline Map Result(int index, DateTime at) {
  return {{"startedAt", at},
          {"finishedAt", at.AddSeconds(60)},
          {"playtime", 55.0},
          {"score", 120},
          {"flags", 0},
          {"status", "Success"},
          {"stars", 1 + index % 3},
          {"level", Map{{"levelId", "climb_1"}}},
          {"metrics", Array(8, Map{{"metricId", "climbing_movement_quality"}, {"score", 0.5}, {"rawScore", 12.25}})}};
}

}  // namespace orvessa::cloud
