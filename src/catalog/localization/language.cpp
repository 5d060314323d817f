/*
 * Translates between Language values and their codes and names through two tables indexed by the
 * enum's value.
 */
#include "catalog/localization/language.h"

#include <algorithm>
#include <array>

namespace orvessa::catalog {
namespace {

using PerLanguage = std::array<std::string_view, 3>;
// Both tables must keep the order of Language, since positions are cast to it and back: "he" at 1
// is Hebrew.
constexpr PerLanguage kCodes = {"en", "he", "ar"};
constexpr PerLanguage kNames = {"English", "Hebrew", "Arabic"};

Language Lookup(const PerLanguage& texts, std::string_view text) {
  const auto found = std::ranges::find(texts, text);
  return found == texts.end() ? Language::English : static_cast<Language>(found - texts.begin());
}

}  // namespace

// A value outside the enum makes at() throw std::out_of_range.
std::string_view LanguageCode(Language language) { return kCodes.at(static_cast<size_t>(language)); }
std::string_view LanguageName(Language language) { return kNames.at(static_cast<size_t>(language)); }
Language LanguageFromCode(std::string_view code) { return Lookup(kCodes, code); }
Language LanguageFromName(std::string_view name) { return Lookup(kNames, name); }

}  // namespace orvessa::catalog
