#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

/// What each kind of result card shows. Fields are in the order of their stored form; the keys are localization keys.
namespace orvessa::level {

/// One number, percentage or text, or an average with a maximum.
struct NumberWidgetConfiguration {
  enum class Type { Default, AvgMax };
  enum class Unit { Int, Float, String, Percentage };

  Type type = Type::Default;
  std::string titleKey, subTitleKey, infoKey;
  int intValue = 0;  ///< Also for percentages.
  float floatValue = 0;
  std::optional<std::string> stringValue;
  Unit unit = Unit::Int;
  float maxIntValue = 0;  ///< A whole number.
  float maxFloatValue = 0;
  bool notAvailable = false;

  bool operator==(const NumberWidgetConfiguration&) const = default;
};

/// An overall percentage with a bar or a pie for each part.
struct ManyNumberWidgetConfiguration {
  enum class Unit { Percentage };
  struct RawScore {
    std::string labelKey;
    int value = 0;

    bool operator==(const RawScore&) const = default;
  };

  std::string titleKey, subTitleKey, infoKey;
  int overallScore = 0;
  std::vector<RawScore> rawScores;
  Unit unit = Unit::Percentage;
  bool isNumbered = false;                ///< Parts go by their number, from 1, and not by their label.
  std::optional<std::string> withPrefix;  ///< The key of what stands before that number.
  bool isPie = false;

  bool operator==(const ManyNumberWidgetConfiguration&) const = default;
};

/// The left side against the right.
struct SymmetryWidgetConfiguration {
  /// Stored by number, so new values go at the end.
  enum class Mode { Percentage, Absolute, Degree, Centimetres };

  Mode mode = Mode::Percentage;
  std::string titleKey, subTitleKey, infoKey;
  std::optional<std::string> axisLabelXKey, axisLabelYKey;
  float barValueLeft = 0;  ///< 0..1.
  int avgLeft = 0, maxLeft = 0;
  std::optional<std::vector<int>> rawValuesLeft;  ///< One for each window; without them there is no chart.
  float barValueRight = 0;
  int avgRight = 0, maxRight = 0;
  std::optional<std::vector<int>> rawValuesRight;

  bool operator==(const SymmetryWidgetConfiguration&) const = default;
};

struct NotEnoughDataWidgetConfiguration {
  std::string titleKey, subTitleKey, infoKey;

  bool operator==(const NotEnoughDataWidgetConfiguration&) const = default;
};

using WidgetConfiguration = std::variant<NumberWidgetConfiguration, ManyNumberWidgetConfiguration,
                                         SymmetryWidgetConfiguration, NotEnoughDataWidgetConfiguration>;

}  // namespace orvessa::level
