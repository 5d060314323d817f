/*
 * Writes and reads numbers through fmt and from_chars, with one template each for the shortest
 * form and for parsing behind the typed functions.
 */
#include "platform/core/number_text.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/strings.h"

namespace orvessa {
namespace {

template <class Real>
std::string Shortest(Real value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  // Turns "1e-05" into "1E-05"; the special values have returned by now and keep their mixed case.
  return ToUpper(fmt::format("{}", value));
}

template <class Number>
std::optional<Number> Parse(std::string_view text) {
  text = Trim(text);
  // from_chars takes a minus but no plus. Dropping the plus of "+-5" would let it pass as -5.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "12px" gives none, as does "1.5" for an int.
  return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

}  // namespace

std::string NumberText(float value) { return Shortest(value); }

std::string NumberText(double value) { return Shortest(value); }

std::string FixedText(double value, int decimals) {
  if (!std::isfinite(value)) return Shortest(value);
  decimals = std::clamp(decimals, 0, 30);
  // 0.125 with 2 decimals becomes 12.5, then 13, then 0.13; formatting alone would give 0.12.
  const double scale = std::pow(10.0, decimals);
  // Adding zero turns a negative zero into a plain one.
  if (std::abs(value * scale) < 1e15) value = std::round(value * scale) / scale + 0.0;
  return fmt::format("{:.{}f}", value, decimals);
}

std::optional<int> ParseInt(std::string_view text) { return Parse<int>(text); }

std::optional<int64_t> ParseInt64(std::string_view text) { return Parse<int64_t>(text); }

std::optional<float> ParseFloat(std::string_view text) { return Parse<float>(text); }

std::optional<double> ParseDouble(std::string_view text) { return Parse<double>(text); }

}  // namespace orvessa
