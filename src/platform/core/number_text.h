#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Numbers to and from text, always with a decimal point, whatever the locale.
namespace orvessa {

/// The shortest text that reads back as the same value: "1.5", "2", "1E-05", "NaN", "-Infinity".
std::string NumberText(float value);
std::string NumberText(double value);
/// With exactly so many decimals; halves round away from zero.
std::string FixedText(double value, int decimals);

/// Blanks around the number and a leading "+" are allowed. None for anything else, and when out of range.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

}  // namespace orvessa
