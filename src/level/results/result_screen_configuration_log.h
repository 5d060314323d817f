#pragma once

#include <boost/describe/class.hpp>
#include <optional>
#include <string>
#include <vector>

#include "level/results/result_screen_configuration.h"

namespace orvessa::level {

/// A result screen's content in its stored form: each text is one JSON document.
struct ResultScreenConfigurationLog {
  std::optional<std::string> warning;  ///< The text "null" when there is none.
  std::vector<std::string> gameStatistics;
  std::vector<std::string> widgetConfigurations;

  static ResultScreenConfigurationLog From(const ResultScreenConfiguration& configuration);
  /// A card that cannot be read is left out; a warning or statistic that cannot be read throws.
  ResultScreenConfiguration ToResultScreenConfiguration() const;
};
BOOST_DESCRIBE_STRUCT(ResultScreenConfigurationLog, (), (warning, gameStatistics, widgetConfigurations))

}  // namespace orvessa::level
