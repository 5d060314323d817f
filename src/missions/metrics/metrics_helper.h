#pragma once

#include <string>
#include <string_view>

#include "missions/metrics/metric_id.h"

/// From a metric's id to its version and its texts.
namespace orvessa::missions::MetricsHelper {

/// Of the metric's formula; 0 for one that never changed, and for an unknown id.
int GetVersion(std::string_view metricId);
/// Whether it is a score, and not an absolute measure.
bool IsMeasurable(std::string_view metricId);
/// Whether the progress screens graph it.
bool IsGraphable(std::string_view metricId);
/// Whether it is one side's part of a measure, which the progress screens leave out without a word.
bool IsPartOfMeasure(std::string_view metricId);

/// Localization keys. A former id gets the keys of the current one.
std::string GetTitleKeyForMetricId(std::string_view metricId);
std::string GetInfoKeyForMetricId(std::string_view metricId);
std::string GetSubtitleKeyForMetricId(std::string_view metricId);
/// The title key, for a metric that has no short label.
std::string GetShortLabelKeyForMetricId(std::string_view metricId);

/// In the app's language.
std::string GetTitleForMetricId(std::string_view metricId);
std::string GetInfoForMetricId(std::string_view metricId);

}  // namespace orvessa::missions::MetricsHelper
