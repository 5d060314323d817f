/*
 * Turns a result screen's content into JSON texts and back, with one text for each statistic and
 * card. Reading passes them to the configuration's own Add overloads in stored order, so their
 * order survives. The Level pointer is not part of the stored form and is null in what is rebuilt
 * here.
 */
#include "level/results/result_screen_configuration_log.h"

#include "level/results/widget_configuration_json_converter.h"
#include "platform/cloud/ordered_json.h"
#include "platform/core/log.h"

namespace orvessa::level {

using Warning = ResultScreenConfiguration::Warning;
using GameStatistic = ResultScreenConfiguration::GameStatistic;

BOOST_DESCRIBE_STRUCT(Warning, (), (titleKey, textKey))
BOOST_DESCRIBE_STRUCT(GameStatistic, (), (labelKey, value, valueType, isSetting))

ResultScreenConfigurationLog ResultScreenConfigurationLog::From(const ResultScreenConfiguration& configuration) {
  ResultScreenConfigurationLog log{.warning = cloud::ToOrderedJson(configuration.GameWarning())};
  for (const GameStatistic& statistic : configuration.GameStatistics()) {
    log.gameStatistics.push_back(cloud::ToOrderedJson(statistic));
  }
  for (const WidgetConfiguration& widget : configuration.WidgetConfigurations()) {
    log.widgetConfigurations.push_back(WidgetConfigurationJsonConverter::WriteJson(widget));
  }
  return log;
}

ResultScreenConfiguration ResultScreenConfigurationLog::ToResultScreenConfiguration() const {
  ResultScreenConfiguration configuration;
  // A missing text and the text "null" both mean that there was no warning.
  if (const cloud::Value stored = cloud::ParseJson(warning.value_or("null")); !stored.IsNull()) {
    configuration.Add(cloud::FromValue<Warning>(stored));
  }
  for (const std::string& statistic : gameStatistics) {
    configuration.Add(cloud::FromValue<GameStatistic>(cloud::ParseJson(statistic)));
  }
  for (const std::string& widget : widgetConfigurations) {
    // Each card has its own try block, so one that cannot be read costs only itself, and the cards
    // after it move up.
    try {
      configuration.Add(WidgetConfigurationJsonConverter::ReadJson(widget));
    } catch (const std::exception& error) {
      Log::Warn("A stored result card is left out: {}", error.what());
    }
  }
  return configuration;
}

}  // namespace orvessa::level
