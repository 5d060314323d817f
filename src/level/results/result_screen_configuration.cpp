/*
 * Collects what a result screen shows: one optional warning, a list of statistics and settings,
 * and a list of cards. The named builders turn their arguments into one such entry and pass it to
 * an Add overload, which stores it, so the order of calls is the order of the entries. Scores
 * given as fractions are turned into whole percentages here, mostly by handing over to the
 * overload that takes whole numbers. A scorer is given the configuration itself and adds its cards
 * through the same builders.
 */
#include "level/results/result_screen_configuration.h"

#include "missions/metrics/scorers/metrics_scorer.h"
#include "platform/core/number_text.h"
#include "platform/math/scalar.h"

namespace orvessa::level {
namespace {

using Configuration = ResultScreenConfiguration;
using Number = NumberWidgetConfiguration;
using Symmetry = SymmetryWidgetConfiguration;

// 0.125 gives 12.5 and so 12, while 0.375 gives 37.5 and so 38. Nothing is limited here: 1.2 gives
// 120.
int Percent(float score) { return RoundToInt(score * 100.0f); }
int ClampedPercent(float score) { return ClampInt(Percent(score), 0, 100); }

// The mode decides what the number means: 0.375 is shown as 38 in the `Percentage` mode, but would
// be rounded to 0 in another, where 12.5 becomes 12.
int Shown(float value, Symmetry::Mode mode) {
  return mode == Symmetry::Mode::Percentage ? Percent(value) : RoundToInt(value);
}

std::vector<int> Shown(const std::vector<float>& values, Symmetry::Mode mode) {
  std::vector<int> shown;
  for (const float value : values) shown.push_back(Shown(value, mode));
  return shown;
}

// std::visit needs a call that fits each type a GameValue can hold. A type added there without an
// overload of its own may convert silently: a float, for one, would be formatted as a double.
struct Formatter {
  using ValueType = Configuration::ValueType;
  using Formatted = std::pair<std::string, ValueType>;

  Formatted operator()(const std::string& text) const { return {text, ValueType::Default}; }
  // Gives a localization key instead of a text, and the value type beside it says so. The two must
  // change together, or the key itself would be taken for the text.
  Formatted operator()(bool on) const { return {on ? "settings_on" : "settings_off", ValueType::LocalizedString}; }
  Formatted operator()(double number) const { return {FixedText(number, 2), ValueType::Default}; }
  Formatted operator()(int number) const { return {std::to_string(number), ValueType::Default}; }
  Formatted operator()(missions::Handedness side) const {
    return {side == missions::Handedness::Left ? "generic_left" : "generic_right", ValueType::LocalizedString};
  }
};

}  // namespace

std::pair<std::string, Configuration::ValueType> ToFormatted(const GameValue& value) {
  return std::visit(Formatter(), value);
}

Configuration& Configuration::Add(Warning warning) {
  gameWarning_ = std::move(warning);
  return *this;
}

Configuration& Configuration::Add(GameStatistic stat) {
  gameStatistics_.push_back(std::move(stat));
  return *this;
}

// The list must not be this configuration's own, since appending can reallocate the vector that
// the loop is reading. The same holds for the list of cards.
Configuration& Configuration::Add(const std::vector<GameStatistic>& stats) {
  for (const auto& stat : stats) Add(stat);
  return *this;
}

Configuration& Configuration::AddGameStat(Key labelKey, Key value, ValueType type) {
  return Add(GameStatistic{labelKey, value, type, false});
}

// Settings share one list with the statistics, and only the last field tells them apart.
Configuration& Configuration::AddGameSetting(Key labelKey, Key value, ValueType type) {
  return Add(GameStatistic{labelKey, value, type, true});
}

Configuration& Configuration::AddAllGameStats(const GameValues& stats) { return AddValues(stats, false); }

Configuration& Configuration::AddAllGameSettings(const GameValues& settings) { return AddValues(settings, true); }

Configuration& Configuration::AddValues(const GameValues& values, bool areSettings) {
  for (const auto& [key, value] : values) {
    auto [text, type] = ToFormatted(value);
    Add(GameStatistic{key, std::move(text), type, areSettings});
  }
  return *this;
}

// The specific card types, such as Number and Symmetry, arrive here by implicit conversion to
// WidgetConfiguration.
Configuration& Configuration::Add(WidgetConfiguration config) {
  widgetConfigurations_.push_back(std::move(config));
  return *this;
}

Configuration& Configuration::Add(const std::vector<WidgetConfiguration>& configs) {
  for (const auto& config : configs) Add(config);
  return *this;
}

Configuration& Configuration::Add(const missions::IMetricsScorer& scorer,
                                  std::optional<ResultScreenLayoutConfig> layoutConfig) {
  scorer.ConfigureResultScreen(*this, layoutConfig.value_or(ResultScreenLayoutConfig()));
  return *this;
}

// Each entry's scorer is dereferenced unchecked, so none may be null.
Configuration& Configuration::AddAll(const std::vector<ResultScreenScorerWithLayout>& list) {
  for (const auto& entry : list) Add(*entry.Scorer, entry.LayoutConfig);
  return *this;
}

// The whole number is stored as given; only the overloads for fractions limit it to 0..100.
Configuration& Configuration::AddPercentageResult(Key titleKey, Key subtitleKey, Key infoKey, int value) {
  return Add(Number{.titleKey = titleKey,
                    .subTitleKey = subtitleKey,
                    .infoKey = infoKey,
                    .intValue = value,
                    .unit = Number::Unit::Percentage});
}

// ClampedPercent returns an int, which selects the overload above. A value of 1.3 becomes 130 and
// is stored as 100.
Configuration& Configuration::AddPercentageResult(Key titleKey, Key subtitleKey, Key infoKey, float value) {
  return AddPercentageResult(titleKey, subtitleKey, infoKey, ClampedPercent(value));
}

// Without this overload a call with a double would be ambiguous, as it converts equally well to
// int and to float.
Configuration& Configuration::AddPercentageResult(Key titleKey, Key subtitleKey, Key infoKey, double value) {
  return AddPercentageResult(titleKey, subtitleKey, infoKey, static_cast<float>(value));
}

Configuration& Configuration::AddPercentageResultMaxAvg(Key titleKey, Key subtitleKey, Key infoKey, int avgValue,
                                                        int maxValue) {
  // The maximum is held as a float, and the cast is required because braces do not allow an int
  // variable to narrow to float.
  return Add(Number{.type = Number::Type::AvgMax,
                    .titleKey = titleKey,
                    .subTitleKey = subtitleKey,
                    .infoKey = infoKey,
                    .intValue = avgValue,
                    .unit = Number::Unit::Percentage,
                    .maxIntValue = static_cast<float>(maxValue)});
}

Configuration& Configuration::AddPercentageResultMaxAvg(Key titleKey, Key subtitleKey, Key infoKey, float avgValue,
                                                        float maxValue) {
  return AddPercentageResultMaxAvg(titleKey, subtitleKey, infoKey, ClampedPercent(avgValue), ClampedPercent(maxValue));
}

// No value is set, so the flag alone tells this card from one with a real score of zero.
Configuration& Configuration::AddResultNotAvailable(Key titleKey, Key subtitleKey, Key infoKey) {
  return Add(Number{.titleKey = titleKey, .subTitleKey = subtitleKey, .infoKey = infoKey, .notAvailable = true});
}

Configuration& Configuration::AddStringResult(Key titleKey, Key subtitleKey, Key infoKey, Key value) {
  return Add(Number{.titleKey = titleKey,
                    .subTitleKey = subtitleKey,
                    .infoKey = infoKey,
                    .stringValue = value,
                    .unit = Number::Unit::String});
}

// Takes percentages that are ready to show and keeps the order of `values`, with each label beside
// its number.
Configuration& Configuration::AddMultiPercentageResult(Key titleKey, Key subtitleKey, Key infoKey, int overallScore,
                                                       const std::vector<std::pair<std::string, int>>& values,
                                                       bool isNumbered, std::optional<std::string> withPrefix,
                                                       bool isPie) {
  ManyNumberWidgetConfiguration card{.titleKey = titleKey,
                                     .subTitleKey = subtitleKey,
                                     .infoKey = infoKey,
                                     .overallScore = overallScore,
                                     .isNumbered = isNumbered,
                                     .withPrefix = std::move(withPrefix),
                                     .isPie = isPie};
  for (const auto& [labelKey, value] : values) card.rawScores.push_back({labelKey, value});
  return Add(std::move(card));
}

// Uses Percent, not ClampedPercent, so a part of 1.2 is stored as 120 here, where a single
// percentage card would hold 100. The vector of ints then selects the overload above.
Configuration& Configuration::AddMultiPercentageResult(Key titleKey, Key subtitleKey, Key infoKey, float overallScore,
                                                       const std::vector<std::pair<std::string, float>>& values,
                                                       bool isNumbered, std::optional<std::string> withPrefix,
                                                       bool isPie) {
  std::vector<std::pair<std::string, int>> percentages;
  for (const auto& [labelKey, value] : values) percentages.emplace_back(labelKey, Percent(value));
  return AddMultiPercentageResult(titleKey, subtitleKey, infoKey, Percent(overallScore), percentages, isNumbered,
                                  std::move(withPrefix), isPie);
}

Configuration& Configuration::AddSymmetryResult(Key titleKey, Key subtitleKey, Key infoKey, const SymmetrySide& left,
                                                const SymmetrySide& right, Symmetry::Mode mode) {
  return Add(Symmetry{.mode = mode,
                      .titleKey = titleKey,
                      .subTitleKey = subtitleKey,
                      .infoKey = infoKey,
                      .barValueLeft = Clamp01(left.barValue),
                      .avgLeft = Shown(left.avg, mode),
                      .maxLeft = Shown(left.max, mode),
                      .barValueRight = Clamp01(right.barValue),
                      .avgRight = Shown(right.avg, mode),
                      .maxRight = Shown(right.max, mode)});
}

Configuration& Configuration::AddSymmetryResult(Key titleKey, Key subtitleKey, Key infoKey, Key axisLabelXKey,
                                                Key axisLabelYKey, const SymmetrySide& left, const SymmetrySide& right,
                                                Symmetry::Mode mode) {
  AddSymmetryResult(titleKey, subtitleKey, infoKey, left, right, mode);
  // Relies on the call above having just appended a symmetry card, so nothing may be added in
  // between: std::get throws when the last card is of another kind.
  auto& card = std::get<Symmetry>(widgetConfigurations_.back());
  card.axisLabelXKey = axisLabelXKey;
  card.axisLabelYKey = axisLabelYKey;
  // Each side is converted by itself, so the two charts may differ in length, and a side without
  // values stays empty.
  card.rawValuesLeft = Shown(left.rawAvgValues, mode);
  card.rawValuesRight = Shown(right.rawAvgValues, mode);
  return *this;
}

// Returns nothing, unlike the other builders, so it can only end a chain of calls.
void Configuration::AddNotEnoughDataResult(Key titleKey, Key subTitleKey, Key infoKey) {
  Add(NotEnoughDataWidgetConfiguration{titleKey, subTitleKey, infoKey});
}

}  // namespace orvessa::level
