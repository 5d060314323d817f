/*
 * Draws each bar in an equal slot of the width, scaled against `maxValue` and standing on a
 * baseline, with strips kept free above and below for the texts. Y grows upwards, so a value's
 * text is placed from the height of its bar. A bar that is not shown still keeps its slot and its
 * caption.
 */
#include "platform/ui/graphics/bar_chart.h"

#include <algorithm>

#include "platform/core/number_text.h"
#include "platform/text/text_layout.h"
#include "platform/ui/paint/ui_draw_list.h"

namespace orvessa {
namespace {

constexpr float kGap = 12;
constexpr float kBaselineThickness = 3;

bool IsShown(const ChartBar& bar) { return std::isfinite(bar.value) && bar.value > 0; }

void DrawText(UiDrawList& list, const std::string& text, float size, Vector2 topCentre, Color color) {
  const TextLayout layout = LayoutText(PlainText(text), {.fontSize = size, .alignment = 0.5f}, FontLibrary::Shared());
  for (const PlacedGlyph& placed : layout.glyphs) {
    list.AddGlyph({placed.glyph, topCentre + placed.pen, placed.size, color});
  }
}

}  // namespace

int BarChart::ShownBarCount() const { return static_cast<int>(std::ranges::count_if(bars, IsShown)); }

void BarChart::Draw(UiDrawList& list, const Rect& rect) {
  if (bars.empty()) return;
  const float captions = labelSize > 0 ? labelSize + kGap : 0;
  const float values = labelSize > 0 && showValues ? labelSize + kGap : 0;
  // With a `labelSize` of 32 each strip takes 44, so a rectangle 200 high leaves 112 for the bars
  // when both are on.
  const Rect plot = Insets{0, values, 0, captions}.Shrink(rect);
  const float slot = plot.width / static_cast<float>(bars.size());
  const float width = slot * std::clamp(barWidthRatio, 0.05f, 1.0f);
  list.AddLine({plot.x, plot.y}, {plot.Max().x, plot.y}, kBaselineThickness, baselineColor);

  for (std::size_t i = 0; i < bars.size(); ++i) {
    const ChartBar& bar = bars[i];
    const float centre = plot.x + slot * (static_cast<float>(i) + 0.5f);
    if (IsShown(bar) && maxValue > 0) {
      // Values of 30 and 50 against a `maxValue` of 40 give 0.75 and 1, though the text still
      // shows 50. The inner clamp keeps the lower bound from passing the upper one, as std::clamp
      // requires.
      const float fraction = std::clamp(bar.value / maxValue, std::clamp(shortestBar, 0.0f, 1.0f), 1.0f);
      // At least 6 high, so that a tiny value still rises above the baseline.
      const float height = std::max(plot.height * fraction, 2 * kBaselineThickness);
      list.AddBox({.rect = {centre - width / 2, plot.y, width, height},
                   .color = bar.color.value_or(barColor) * tint,
                   .radius = std::min(barRadius, width / 2)});
      if (values > 0) {
        DrawText(list, FixedText(bar.value * valueScale, valueDecimals) + valueSuffix, labelSize,
                 {centre, plot.y + height + kGap + labelSize}, ShownColor());
      }
    }
    if (captions > 0 && !bar.label.empty()) {
      DrawText(list, bar.label, labelSize, {centre, plot.y - kGap}, ShownColor());
    }
  }
}

}  // namespace orvessa
