#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "level/results/game_values.h"
#include "level/results/result_screen_layout.h"
#include "level/results/widget_configurations.h"

namespace orvessa::catalog {
class GameExperienceLevel;
}

namespace orvessa::level {

/// The content of one result screen. Every builder appends, and none validates. A score given as a float lies in 0..1
/// and becomes a whole percentage, with halves going to the even neighbour.
class ResultScreenConfiguration {
 public:
  using Key = const std::string&;

  struct GameStatistic {
    enum class ValueType { Default, LocalizedString };

    std::string labelKey, value;
    ValueType valueType = ValueType::Default;
    bool isSetting = false;

    bool operator==(const GameStatistic&) const = default;
  };
  using ValueType = GameStatistic::ValueType;

  struct Warning {
    std::string titleKey, textKey;

    bool operator==(const Warning&) const = default;
  };

  /// One side of a symmetry card.
  struct SymmetrySide {
    float barValue = 0, avg = 0, max = 0;
    std::vector<float> rawAvgValues;  ///< For the form with a chart.
  };

  /// Set when a stored result is rebuilt; null stands for the level being played.
  const catalog::GameExperienceLevel* Level = nullptr;

  const std::vector<GameStatistic>& GameStatistics() const { return gameStatistics_; }
  const std::optional<Warning>& GameWarning() const { return gameWarning_; }
  const std::vector<WidgetConfiguration>& WidgetConfigurations() const { return widgetConfigurations_; }

  /// Replaces an earlier warning.
  ResultScreenConfiguration& Add(Warning warning);
  ResultScreenConfiguration& AddWarning(Key titleKey, Key textKey) { return Add(Warning{titleKey, textKey}); }

  ResultScreenConfiguration& Add(GameStatistic stat);
  ResultScreenConfiguration& Add(const std::vector<GameStatistic>& stats);
  ResultScreenConfiguration& AddGameStat(Key labelKey, Key value, ValueType type = ValueType::Default);
  ResultScreenConfiguration& AddGameSetting(Key labelKey, Key value, ValueType type = ValueType::Default);
  ResultScreenConfiguration& AddAllGameStats(const GameValues& stats);
  ResultScreenConfiguration& AddAllGameSettings(const GameValues& settings);

  ResultScreenConfiguration& Add(WidgetConfiguration config);
  ResultScreenConfiguration& Add(const std::vector<WidgetConfiguration>& configs);
  /// Lets the scorer add its cards. No layout means `Default`, whatever the scorer's own default is.
  ResultScreenConfiguration& Add(const missions::IMetricsScorer& scorer,
                                 std::optional<ResultScreenLayoutConfig> layoutConfig = {});
  ResultScreenConfiguration& AddAll(const std::vector<ResultScreenScorerWithLayout>& list);

  ResultScreenConfiguration& AddPercentageResult(Key titleKey, Key subtitleKey, Key infoKey, int value);
  /// Clamped to 0..100.
  ResultScreenConfiguration& AddPercentageResult(Key titleKey, Key subtitleKey, Key infoKey, float value);
  ResultScreenConfiguration& AddPercentageResult(Key titleKey, Key subtitleKey, Key infoKey, double value);
  ResultScreenConfiguration& AddPercentageResultMaxAvg(Key titleKey, Key subtitleKey, Key infoKey, int avgValue,
                                                       int maxValue);
  /// Clamped to 0..100.
  ResultScreenConfiguration& AddPercentageResultMaxAvg(Key titleKey, Key subtitleKey, Key infoKey, float avgValue,
                                                       float maxValue);
  ResultScreenConfiguration& AddResultNotAvailable(Key titleKey, Key subtitleKey, Key infoKey);
  ResultScreenConfiguration& AddStringResult(Key titleKey, Key subtitleKey, Key infoKey, Key value);

  /// `values` pairs a label key with a percentage.
  ResultScreenConfiguration& AddMultiPercentageResult(Key titleKey, Key subtitleKey, Key infoKey, int overallScore,
                                                      const std::vector<std::pair<std::string, int>>& values,
                                                      bool isNumbered, std::optional<std::string> withPrefix,
                                                      bool isPie);
  /// Not clamped.
  ResultScreenConfiguration& AddMultiPercentageResult(Key titleKey, Key subtitleKey, Key infoKey, float overallScore,
                                                      const std::vector<std::pair<std::string, float>>& values,
                                                      bool isNumbered, std::optional<std::string> withPrefix,
                                                      bool isPie);

  /// Bars are clamped to 0..1. The numbers are scores in the `Percentage` mode, and are only rounded in the others.
  ResultScreenConfiguration& AddSymmetryResult(Key titleKey, Key subtitleKey, Key infoKey, const SymmetrySide& left,
                                               const SymmetrySide& right, SymmetryWidgetConfiguration::Mode mode);
  /// The same with a chart of each side's values.
  ResultScreenConfiguration& AddSymmetryResult(Key titleKey, Key subtitleKey, Key infoKey, Key axisLabelXKey,
                                               Key axisLabelYKey, const SymmetrySide& left, const SymmetrySide& right,
                                               SymmetryWidgetConfiguration::Mode mode);

  void AddNotEnoughDataResult(Key titleKey, Key subTitleKey, Key infoKey);

 private:
  ResultScreenConfiguration& AddValues(const GameValues& values, bool areSettings);

  std::vector<GameStatistic> gameStatistics_;
  std::optional<Warning> gameWarning_;
  std::vector<WidgetConfiguration> widgetConfigurations_;
};

/// A statistic's or setting's display text, and whether that is a localization key.
std::pair<std::string, ResultScreenConfiguration::ValueType> ToFormatted(const GameValue& value);

}  // namespace orvessa::level
