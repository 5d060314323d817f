#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ordered_map.h"

namespace orvessa::catalog {

/// The built-in knowledge of which metrics measure which skill.
class MetadataUtils {
 public:
  using SkillTable = OrderedMap<std::string, std::vector<std::string>>;

  static const SkillTable& SkillToMetrics();
  /// Both start with "None".
  static std::vector<std::string> SkillIds();
  static std::vector<std::string> MetricIds();
  /// In the table's order.
  static std::vector<std::string> GetSkillsForMetric(std::string_view metricId);
};

}  // namespace orvessa::catalog
