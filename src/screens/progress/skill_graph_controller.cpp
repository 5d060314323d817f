/*
 * Turns a list of values into chart bars, raising small positive ones to a visible minimum.
 */
#include "screens/progress/skill_graph_controller.h"

#include <algorithm>

namespace orvessa::screens {

int SkillGraphController::PopulateUI(std::span<const double> chartValues, std::string_view chartLabel) {
  std::vector<ChartBar> bars;
  int shown = 0;
  // Values {0.2, 0, 0.01} become a 0.05 bar labelled 1, an unlabelled 0 and a 0.2 bar labelled 2.
  for (auto value = chartValues.rbegin(); value != chartValues.rend(); ++value) {
    const bool visible = *value > 0;
    if (visible) ++shown;
    bars.push_back({.value = visible ? std::max(static_cast<float>(*value), MinGraphValue) : 0,
                    .label = visible ? std::to_string(shown) : ""});
  }
  if (chart) {
    chart->bars = std::move(bars);
    chart->shortestBar = MinGraphValue;
  }
  if (chartLabelTMP) chartLabelTMP->SetText(chartLabel);
  return shown;
}

}  // namespace orvessa::screens
