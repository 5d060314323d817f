#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ordered_map.h"

/// Fills placeholders in texts that are known only at run time, such as translations. "{0}" and "{name}" take an
/// argument; "{0:F1}" gives a number fixed decimals, "{0:D2}" or "{0:00}" leading zeros, and "{0:0.00}" both;
/// "{{" and "}}" are braces.
/// A malformed placeholder, or one without an argument, throws FormatError.
namespace orvessa {

struct TextArgument {
  TextArgument(std::string value) : text(std::move(value)) {}
  TextArgument(std::string_view value) : text(value) {}
  TextArgument(const char* value) : text(value) {}
  TextArgument(float value);
  TextArgument(double value);
  TextArgument(std::integral auto value) : text(std::to_string(value)), number(static_cast<double>(value)) {}

  std::string text;
  std::optional<double> number;
};

std::string FillTemplate(std::string_view pattern, const std::vector<TextArgument>& arguments);
std::string FillNamedTemplate(std::string_view pattern, const OrderedMap<std::string, TextArgument>& arguments);

}  // namespace orvessa
