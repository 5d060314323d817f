#pragma once

#include <boost/describe/class.hpp>
#include <optional>
#include <string>

#include "platform/cloud/value.h"

namespace orvessa::level {

/// One metric's outcome, as stored with a level result.
struct MetricLog {
  std::string metricId;
  float rawScore = 0;  ///< In the metric's own unit.
  float score = 0;     ///< Meant to lie in 0..1.
  int version = 0;     ///< Of the formula.
  std::optional<cloud::Map> rawData;
};
BOOST_DESCRIBE_STRUCT(MetricLog, (), (metricId, rawScore, score, version, rawData))

}  // namespace orvessa::level
