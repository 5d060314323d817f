#pragma once

#include <boost/describe/class.hpp>
#include <map>
#include <optional>
#include <string>

namespace orvessa::catalog {

/// Ready translations that arrive inside a backend document.
struct LocalizedString {
  std::optional<std::map<std::string, std::string>> translations;  ///< By language code.

  /// In the app's language; empty without a map.
  std::string Localized() const;
  /// Without a map, the default. Else the translation, the default, the English one or "missing translation".
  std::string Localize(const std::string& languageCode, const std::optional<std::string>& defaultText = {}) const;

  bool operator==(const LocalizedString&) const = default;
};
BOOST_DESCRIBE_STRUCT(LocalizedString, (), (translations))

}  // namespace orvessa::catalog
