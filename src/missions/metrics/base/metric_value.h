#pragma once

#include <optional>
#include <string_view>

#include "engine/messages/fwd.h"

namespace orvessa::missions {

/// How an engine value is read: as it comes, or from radians into degrees.
enum class MetricValueMode { RawNumber = 0, Angle = 1 };

float GetValueFor(MetricValueMode mode, const engine::MotionMetricScore& metricScore);
/// The value of the result's first entry with exactly that name.
std::optional<float> FirstValueOf(const engine::MotionMetricResult& result, std::string_view metricName,
                                  MetricValueMode mode);

}  // namespace orvessa::missions
