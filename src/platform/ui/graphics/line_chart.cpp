/*
 * Plots named series over a shared x range and a rounded value axis. Draw works inwards: the
 * data's bounds give the axis, the axis gives the number labels, and their width gives the plot's
 * left edge, after which one mapping places grid, labels and points. What FindSeries and Series
 * return points into `series`, so adding or removing a series can leave it dangling.
 */
#include "platform/ui/graphics/line_chart.h"

#include <algorithm>

#include "platform/core/number_text.h"
#include "platform/text/text_layout.h"
#include "platform/ui/paint/ui_draw_list.h"

namespace orvessa {
namespace {

constexpr float kGridThickness = 2;
constexpr float kMargin = 20;  ///< Keeps points at the ends inside the rectangle.

bool IsPlottable(Vector2 point) { return IsFinite(Vector3::From(point)); }

/// The box around all shown points.
Rect DataBounds(const std::vector<ChartSeries>& all) {
  // Y starts at 0 on both sides, so zero is always within the bounds. X starts inverted, so a min
  // above max later means that no point was found.
  Vector2 min{kInfinity, 0}, max{-kInfinity, 0};
  for (const ChartSeries& series : all) {
    for (Vector2 point : series.points) {
      if (!series.enabled || !IsPlottable(point)) continue;
      min = Min(min, point);
      max = Max(max, point);
    }
  }
  if (min.x > max.x) return {0, 0, 1, 1};
  // A single x would leave no width to divide by: one point (3, 5) gives x 2 to 4 and y 0 to 5.
  return min.x == max.x ? Rect::FromMinMax({min.x - 1, min.y}, {max.x + 1, max.y}) : Rect::FromMinMax(min, max);
}

TextLayout NumberLabel(float value, float step, const std::string& suffix, float size, float alignment) {
  // The step sets the decimals: 0.5 gives 1 and 20 gives 0. The small term keeps a step rounded to
  // just below a power of ten from getting one more.
  const int decimals = std::max(0, -FloorToInt(std::log10(step) + 1e-4));
  return LayoutText(PlainText(FixedText(value, decimals) + suffix), {.fontSize = size, .alignment = alignment},
                    FontLibrary::Shared());
}

void DrawLabel(UiDrawList& list, const TextLayout& label, Vector2 top, Color color) {
  for (const PlacedGlyph& placed : label.glyphs) list.AddGlyph({placed.glyph, top + placed.pen, placed.size, color});
}

void DrawSeries(UiDrawList& list, const ChartSeries& series, const std::vector<Vector2>& points, float floor) {
  const Color shade = series.color.WithAlpha(series.areaAlpha);
  for (size_t i = 1; i < points.size() && series.areaAlpha > 0; ++i) {
    const UiDrawList::Corner a{points[i - 1], shade}, b{points[i], shade};
    const UiDrawList::Corner underA{{a.position.x, floor}, shade}, underB{{b.position.x, floor}, shade};
    list.AddTriangle(a, b, underB);
    list.AddTriangle(a, underB, underA);
  }
  for (size_t i = 1; i < points.size(); ++i) list.AddLine(points[i - 1], points[i], series.lineThickness, series.color);
  for (Vector2 point : points) list.AddDisc(point, series.pointSize / 2, series.color);
}

}  // namespace

ChartAxis ChartAxis::Enclosing(float low, float high) {
  constexpr float kMostSteps = 5;
  // A flat range is widened: 0 becomes 0 to 1, and 50 becomes 50 to 100.
  if (!(high > low)) high = low + std::max(1.0f, std::abs(low));
  const float rough = (high - low) / kMostSteps;
  const float unit = std::pow(10.0f, std::floor(std::log10(rough)));
  float step = 10 * unit;
  // The last, smallest multiple that still covers `rough` wins. For 0 to 37, `rough` is 7.4 and
  // `unit` is 1, so 5 is too small, the step stays 10 and the axis ends at 40. The 0.999 and the
  // 1e-3 keep rounding errors from choosing a larger step or adding one.
  for (float multiple : {5.0f, 2.0f, 1.0f})
    if (multiple * unit >= rough * 0.999f) step = multiple * unit;
  return {std::floor(low / step + 1e-3f) * step, std::ceil(high / step - 1e-3f) * step, step};
}

ChartSeries* LineChart::FindSeries(std::string_view name) {
  const auto found = std::ranges::find(series, name, &ChartSeries::name);
  return found == series.end() ? nullptr : &*found;
}

ChartSeries& LineChart::Series(std::string_view name) {
  ChartSeries* found = FindSeries(name);
  return found ? *found : series.emplace_back(ChartSeries{.name = std::string(name)});
}

bool LineChart::RemoveSeries(std::string_view name) {
  return std::erase_if(series, [&](const ChartSeries& each) { return each.name == name; }) > 0;
}

void LineChart::ClearPoints() {
  for (ChartSeries& each : series) each.points.clear();
}

void LineChart::Draw(UiDrawList& list, const Rect& rect) {
  const Rect data = DataBounds(series);
  const Vector2 range = valueRange.value_or(Vector2{data.y, data.Max().y});
  // A given `valueRange` is rounded out to whole steps too.
  const ChartAxis axis = ChartAxis::Enclosing(range.x, range.y);
  const auto valueLabel = [&](float value) {
    return NumberLabel(value * valueLabelScale, axis.step * valueLabelScale, valueSuffix, labelSize, 1);
  };
  const float labelWidth = std::max(valueLabel(axis.min).size.x, valueLabel(axis.max).size.x);
  const Rect plot =
      Insets{labelWidth + kMargin, kMargin, kMargin, kMargin + (xDivisions.empty() ? 0 : labelSize)}.Shrink(rect);
  const auto place = [&](Vector2 point) {
    return plot.Min() +
           Scale(plot.Size(), {InverseLerp(data.x, data.Max().x, point.x), InverseLerp(axis.min, axis.max, point.y)});
  };

  // Counting whole steps keeps rounding errors from dropping the last line: 0 to 40 by 10 has 4
  // steps and 5 lines.
  for (int i = 0, lines = RoundToInt((axis.max - axis.min) / axis.step); i <= lines; ++i) {
    const float value = axis.min + static_cast<float>(i) * axis.step;
    const float y = place({0, value}).y;
    list.AddLine({plot.x, y}, {plot.Max().x, y}, kGridThickness, gridColor);
    const TextLayout label = valueLabel(value);
    DrawLabel(list, label, {plot.x - kMargin, y + label.size.y / 2}, ShownColor());
  }

  // Where the next label may begin: one 40 wide at 100 sets it to 140, so another of that width at
  // 150 would start at 130 and is left out. This takes the divisions to be in rising order.
  float freeFrom = -kInfinity;
  for (size_t i = 0; i < xDivisions.size(); ++i) {
    const float division = xDivisions[i];
    const TextLayout label =
        i < xLabels.size()
            ? LayoutText(PlainText(xLabels[i]), {.fontSize = labelSize, .alignment = 0.5f}, FontLibrary::Shared())
            : NumberLabel(division, division == Round(division) ? 1 : 0.1f, "", labelSize, 0.5f);
    const float x = place({division, 0}).x;
    if (division < data.x || division > data.Max().x || x - label.size.x / 2 < freeFrom) continue;
    DrawLabel(list, label, {x, plot.y - kMargin / 2}, ShownColor());
    freeFrom = x + label.size.x / 2 + kMargin;
  }

  for (const ChartSeries& shown : series) {
    // Points that cannot be plotted are dropped, so the line joins their neighbours directly. A
    // disabled series keeps none and draws nothing.
    std::vector<Vector2> points;
    for (Vector2 point : shown.points)
      if (shown.enabled && IsPlottable(point)) points.push_back(place(point));
    DrawSeries(list, shown, points, plot.y);
  }
}

}  // namespace orvessa
