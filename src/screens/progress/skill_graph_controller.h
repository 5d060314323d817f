#pragma once

#include <span>

#include "platform/ui/graphics/bar_chart.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::screens {

/// A small bar chart of one skill's weekly values, the newest last in the list and drawn first.
class SkillGraphController : public Component {
 public:
  static constexpr float MinGraphValue = 0.05f;  ///< The shortest bar drawn.

  Ref<BarChart> chart;
  Ref<Text> chartLabelTMP;  ///< Under the chart.

  /// Values at most 0 draw no bar; the shown bars are numbered 1, 2, 3... in drawing order. Gives how many are shown.
  int PopulateUI(std::span<const double> chartValues, std::string_view chartLabel);
};

}  // namespace orvessa::screens
