#pragma once

#include <string_view>

namespace orvessa::catalog {

/// The languages that the app serves; a device set to any other gets English.
enum class Language { English, Hebrew, Arabic };

/// "en", "he" or "ar".
std::string_view LanguageCode(Language language);
/// "English", "Hebrew" or "Arabic", as stored in the preferences.
std::string_view LanguageName(Language language);
/// Both match exactly and give English for anything unknown.
Language LanguageFromCode(std::string_view code);
Language LanguageFromName(std::string_view name);

}  // namespace orvessa::catalog
