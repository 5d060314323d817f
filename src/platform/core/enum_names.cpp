/*
 * Builds a table of enum names from the spelled-out list of candidate values and looks names and
 * values up in it. The constructor leaves the entries sorted by value, which the binary search in
 * Name depends on.
 */
#include "platform/core/enum_names.h"

#include <algorithm>

#include "platform/core/strings.h"

namespace orvessa::detail {

EnumTable::EnumTable(std::string_view spelling, std::span<const int> candidates) {
  // "... [Values = <app::Side::Left, (app::Side)1, ...>]"
  const size_t first = spelling.find("= <") + 3;
  const auto values = Split(spelling.substr(first, spelling.rfind('>') - first), ',');
  for (size_t i = 0; i < values.size() && i < candidates.size(); ++i) {
    const std::string_view value = Trim(values[i]);
    // "app::Side::Left" leaves "Left"; "(app::Side)1" leaves "1", which is skipped as nameless.
    const std::string_view name = value.substr(value.find_last_of(":)") + 1);
    if (name.front() != '-' && (name.front() < '0' || name.front() > '9')) entries.emplace_back(candidates[i], name);
  }
  std::ranges::sort(entries);
  // Candidates can coincide after the cast to a narrow enum: with uint8_t, 256 becomes 0.
  entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
}

std::string EnumTable::Name(int64_t value) const {
  const auto found = std::ranges::lower_bound(entries, value, {}, [](const auto& entry) { return entry.first; });
  return found != entries.end() && found->first == value ? found->second : std::to_string(value);
}

std::optional<int> EnumTable::Parse(std::string_view name, bool ignoreCase) const {
  for (const auto& [value, known] : entries) {
    if (ignoreCase ? EqualsIgnoringCase(known, name) : known == name) return value;
  }
  return std::nullopt;
}

}  // namespace orvessa::detail
