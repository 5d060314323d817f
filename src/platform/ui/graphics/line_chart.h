#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/graphics/graphic.h"

namespace orvessa {

struct ChartSeries {
  std::string name;
  std::vector<Vector2> points;  ///< In drawing order; those that are not finite are skipped.
  Color color = Color::Black();
  float lineThickness = 6;  ///< 0 draws no line.
  float pointSize = 16;     ///< Diameter; 0 draws no points.
  float areaAlpha = 0;      ///< Above 0, the area under the line is shaded.
  bool enabled = true;
};

/// Round numbers that enclose a range of values.
struct ChartAxis {
  float min = 0, max = 1, step = 0.25f;

  static ChartAxis Enclosing(float low, float high);
};

/// Series of points over a grid with a labelled value axis. The graphic's colour is that of the labels.
class LineChart final : public Graphic {
 public:
  std::vector<ChartSeries> series;
  std::optional<Vector2> valueRange;  ///< Lowest and highest y; by default the data's, with 0 included.
  std::vector<float> xDivisions;      ///< Where the x axis is labelled.
  std::vector<std::string> xLabels;   ///< The labels of `xDivisions`, such as dates; by default their numbers.
  std::string valueSuffix;            ///< Such as "%".
  float valueLabelScale = 1;          ///< The labels show y times this: 100 shows fractions as percent.
  float labelSize = 32;               ///< 0 draws no labels.
  Color gridColor = Color::Gray().WithAlpha(0.25f);

  /// Null when there is none.
  ChartSeries* FindSeries(std::string_view name);
  /// The series of this name, added when there is none. The reference lasts until the next one is added.
  ChartSeries& Series(std::string_view name);
  /// False when there is none of this name.
  bool RemoveSeries(std::string_view name);
  /// Empties every series of its points, and keeps their looks.
  void ClearPoints();

  void Draw(UiDrawList& list, const Rect& rect) override;
};

}  // namespace orvessa
