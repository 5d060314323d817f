/*
 * Turns the configurations of measurements into texts, bar fills, charts and card heights.
 * Configure writes the shared heading first and then calls the card's own DoConfigure.
 * Whole-number percentages are divided by 100 for the fills, while a symmetry card takes its fills
 * as they come. A click on the info button goes out through a stored callback, so the cards know
 * nothing of the popup.
 */
#include "level/results/screen/result_screen_widgets.h"

#include "catalog/localization/localization_manager.h"
#include "platform/core/number_text.h"
#include "platform/core/strings.h"
#include "platform/ui/layout/layout_element.h"

namespace orvessa::level {
namespace {

using Localization = catalog::LocalizationManager;

/// A blank key hides the text.
void ShowKey(Text& text, const std::string& key) {
  text.Object().SetActive(!IsBlank(key));
  if (!IsBlank(key)) Localization::LocalizeTMP(text, key);
}

std::string PercentText(int value) { return fmt::format("{}%", value); }
float PercentFill(int value) { return static_cast<float>(value) / 100; }

// Only the centimetre unit is localized and set off by a space; 12 becomes "12%" or "12°" without
// one. Any other mode adds nothing.
std::string SuffixOf(SymmetryWidgetConfiguration::Mode mode) {
  using Mode = SymmetryWidgetConfiguration::Mode;
  if (mode == Mode::Percentage) return "%";
  if (mode == Mode::Centimetres) return " " + Localization::GetLocalizedStringForKey("result_unit_cm");
  return mode == Mode::Degree ? "°" : "";
}

// Places are counted from 1, so the values 5 and 7 become the points (1, 5) and (2, 7).
std::vector<Vector2> Numbered(const std::vector<int>& values) {
  std::vector<Vector2> points;
  for (const int value : values) points.push_back({static_cast<float>(points.size() + 1), static_cast<float>(value)});
  return points;
}

}  // namespace

void ResultScreenCard::OnCreate() {
  if (infoButton) Keep(infoButton->onClick.Add([this] { OnInfoClicked(); }));
}

void ResultScreenCard::OnInfoClicked() {
  if (!infoKey_.empty() && showInfoCallback_) showInfoCallback_(infoKey_);
}

void ResultScreenCard::ShowHeading(const std::string& titleKey, const std::string& subTitleKey, std::string infoKey,
                                   InfoCallback showInfoCallback) {
  ShowKey(*titleField, titleKey);
  ShowKey(*subTitleField, subTitleKey);
  infoKey_ = std::move(infoKey);
  showInfoCallback_ = std::move(showInfoCallback);
  if (infoButton) infoButton->Object().SetActive(!infoKey_.empty());
}

// Heights are given in the card's own units: with a heightUnit of 2, a minimum of 110 becomes 220.
void ResultScreenCard::SetHeights(float minimum, float preferred) {
  auto& layout = Object().GetOrAdd<LayoutElement>();
  layout.minHeight = minimum * heightUnit;
  layout.preferredHeight = preferred * heightUnit;
}

void NumberWidget::DoConfigure(const NumberWidgetConfiguration& configuration) {
  using Unit = NumberWidgetConfiguration::Unit;
  // "Not available" is written in the value's place, so that must stay.
  if (configuration.type == NumberWidgetConfiguration::Type::AvgMax && !configuration.notAvailable) {
    // An average and maximum card shows its two containers instead of the single value.
    valueField->Object().SetActive(false);
    avgContainer->SetActive(true);
    maxContainer->SetActive(true);
  }
  // A missing value still shows the bar, but empty; 45 percent fills it to 0.45.
  bar->SetActive(configuration.notAvailable || configuration.unit == Unit::Percentage);
  barFillImage->SetFillAmount(configuration.notAvailable ? 0 : PercentFill(configuration.intValue));
  if (configuration.notAvailable) {
    Localization::LocalizeTMP(valueField, "result_screen_not_available_value");
    return;
  }
  switch (configuration.unit) {
    case Unit::Int:
      return ShowNumbers(std::to_string(configuration.intValue), FixedText(configuration.maxIntValue, 0));
    case Unit::Float:
      return ShowNumbers(FixedText(configuration.floatValue, 2), FixedText(configuration.maxFloatValue, 2));
    case Unit::Percentage:
      return ShowNumbers(PercentText(configuration.intValue), FixedText(configuration.maxIntValue, 0) + "%");
    // Text has no maximum, so only the single value field is written.
    case Unit::String:
      valueField->SetText(configuration.stringValue.value_or(""));
      valueField->alignment = Alignment::Left;
  }
}

// Writes the single field and the average field alike, whichever of them is visible, so callers
// needn't know the card's type.
void NumberWidget::ShowNumbers(const std::string& value, const std::string& maximum) {
  valueField->SetText(value);
  avgField->SetText(value);
  maxField->SetText(maximum);
}

void BarAndValueController::SetFillAmount(float fill) {
  if (barFill) barFill->SetFillAmount(fill);
  if (slicedBarFill) slicedBarFill->SetFillAmount(fill);
}

void ManyNumberWidget::DoConfigure(const ManyNumberWidgetConfiguration& configuration) {
  // With any other unit the card keeps only its heading.
  if (configuration.unit != ManyNumberWidgetConfiguration::Unit::Percentage) return;
  valueField->SetText(PercentText(configuration.overallScore));

  const std::string prefixKey = configuration.withPrefix.value_or("");
  // The prefix counts only for numbered parts. If its text is "Set", the third part is labelled
  // "Set 3"; without a prefix it is just "3".
  const bool hasPrefix = configuration.isNumbered && !IsBlank(prefixKey);
  const std::string prefix = hasPrefix ? Localization::GetLocalizedStringForKey(prefixKey) + " " : "";
  int count = 0;
  for (const auto& score : configuration.rawScores) {
    auto& part = Instantiate(barPrefab, valueContainer.Get()).Get<BarAndValueController>();
    ++count;
    if (configuration.isNumbered) {
      Localization::LocalizeTMPWithValue(part.label, prefix + std::to_string(count));
    } else {
      ShowKey(*part.label, score.labelKey);
    }
    part.value->SetText(PercentText(score.value));
    part.SetFillAmount(PercentFill(score.value));
  }
  // Pies keep the height of their prefab; only bars make the card grow with each row.
  if (configuration.isPie) return;
  const auto furtherRows = static_cast<float>(count - 1);
  // Three parts are two further rows, giving a minimum of 21 * 2 + 71 = 113 and a preferred height
  // of 27 * 2 + 94 = 148.
  SetHeights(21 * furtherRows + 71, 27 * furtherRows + 94);
}

void SymmetryWidget::DoConfigure(const SymmetryWidgetConfiguration& configuration) {
  const std::string suffix = SuffixOf(configuration.mode);
  const auto show = [suffix](Text& field, int value) { field.SetText(std::to_string(value) + suffix); };
  show(*avgLField, configuration.avgLeft);
  show(*maxLField, configuration.maxLeft);
  show(*avgRField, configuration.avgRight);
  show(*maxRField, configuration.maxRight);
  barL->SetActive(true);
  barR->SetActive(true);
  barLFillImage->SetFillAmount(configuration.barValueLeft);
  barRFillImage->SetFillAmount(configuration.barValueRight);

  // The chart compares two sides, so if either list is missing, the chart and both axis labels are
  // hidden and the card is lower.
  const bool hasChart = configuration.rawValuesLeft && configuration.rawValuesRight;
  chart->Object().SetActive(hasChart);
  ShowKey(*axisLabelX, hasChart ? configuration.axisLabelXKey.value_or("") : "");
  ShowKey(*axisLabelY, hasChart ? configuration.axisLabelYKey.value_or("") : "");
  if (hasChart) {
    SetHeights(235, 248);
    Plot(configuration);
  } else {
    SetHeights(110, 120);
  }
}

void SymmetryWidget::Plot(const SymmetryWidgetConfiguration& configuration) {
  constexpr size_t kMostLabels = 8;
  chart->Series(CATEGORY_LEFT).points = Numbered(*configuration.rawValuesLeft);
  chart->Series(CATEGORY_RIGHT).points = Numbered(*configuration.rawValuesRight);
  chart->valueSuffix = SuffixOf(configuration.mode);
  // The sides may differ in length; the longer one decides how far the axis is labelled.
  const size_t count = std::max(configuration.rawValuesLeft->size(), configuration.rawValuesRight->size());
  chart->xDivisions.clear();
  // The step grows so that there are never more than eight labels. Eight values give step 1 and
  // eight labels; nine give 8 / 8 + 1 = 2 and the labels 1, 3, 5, 7, 9. With no values the loop
  // doesn't run, so the wrapped count - 1 is never used.
  for (size_t x = 1; x <= count; x += (count - 1) / kMostLabels + 1) chart->xDivisions.push_back(static_cast<float>(x));
}

}  // namespace orvessa::level
