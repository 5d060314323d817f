#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/graphics/graphic.h"

namespace orvessa {

struct ChartBar {
  float value = 0;             ///< Not finite, or at most 0, draws no bar.
  std::string label;           ///< Under the bar.
  std::optional<Color> color;  ///< The chart's `barColor` by default.
};

/// Upright bars from a baseline, left to right in every language, each with its caption under it and its value above
/// it. The graphic's colour is that of the texts.
class BarChart final : public Graphic {
 public:
  std::vector<ChartBar> bars;
  float maxValue = 1;     ///< The value of a bar of the full height; values above it are cut there.
  float shortestBar = 0;  ///< A shown bar is at least this fraction of `maxValue` high.
  Color barColor = Color::Black();
  Color baselineColor = Color::Gray().WithAlpha(0.5f);
  float barWidthRatio = 0.6f;  ///< Of each bar's slot.
  float barRadius = 12;
  float labelSize = 32;  ///< 0 draws no captions.
  bool showValues = true;
  int valueDecimals = 0;
  float valueScale = 1;  ///< A value is shown multiplied by this, such as 100 for a percentage.
  std::string valueSuffix;

  /// The bars that are drawn.
  int ShownBarCount() const;

  void Draw(UiDrawList& list, const Rect& rect) override;
};

}  // namespace orvessa
