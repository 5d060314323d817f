#pragma once

#include <boost/describe/class.hpp>

namespace orvessa::level {

/// How well the device ran a level.
struct LevelPerformanceStatistics {
  float fpsOnStartup = 0;  ///< Pose results a second, as measured before play.
};
BOOST_DESCRIBE_STRUCT(LevelPerformanceStatistics, (), (fpsOnStartup))

}  // namespace orvessa::level
