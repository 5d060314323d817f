#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace orvessa::app {

/// A dotted version of two to four numbers. An absent number ranks below 0, so 1.5 < 1.5.0.
struct Version {
  static constexpr int kAbsent = -1;

  int majorNumber = 0;
  int minorNumber = 0;
  int build = kAbsent;
  int revision = kAbsent;

  /// None unless the text is two to four non-negative integers between dots; blanks around a number are ignored.
  static std::optional<Version> TryParse(std::string_view text);
  /// As TryParse, but throws FormatError.
  static Version Parse(std::string_view text);

  std::string ToString() const;
  auto operator<=>(const Version&) const = default;
};

}  // namespace orvessa::app
