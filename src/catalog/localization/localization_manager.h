#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/localization/language.h"
#include "platform/core/date_time.h"
#include "platform/core/notification.h"
#include "platform/scene/ref.h"

namespace orvessa {
class Text;
}

namespace orvessa::catalog {

/// The app's language, and texts, dates and durations in it.
class LocalizationManager {
 public:
  static constexpr std::string_view DefaultLanguageCode = "en";
  static constexpr std::string_view RLM = "\u200F";

  /// Reads the language, once per process: the stored one, else the device's. Every query below does so itself.
  static void InitClass();
  static Language GetApplicationLanguage();
  static std::string GetApplicationLanguageCode();
  static bool IsHebrew() { return GetApplicationLanguage() == Language::Hebrew; }
  static bool IsArabic() { return GetApplicationLanguage() == Language::Arabic; }
  static bool IsRtlLanguage() { return IsHebrew() || IsArabic(); }

  /// Stores a different language, turns the UI's reading direction and tells the listeners.
  static void ChangeLanguage(Language language);
  /// Follows the stored language after the preferences were replaced, as at sign-in. Stores nothing.
  static void ReloadLanguage();
  /// A language asked for at start, as on the command line: it wins over the stored one until `ChangeLanguage`.
  /// Stores nothing.
  static void UseLanguageOfThisRun(Language language);
  /// Listeners may come and go during a notification. One that throws ends it, and the error reaches the caller.
  static Subscription RegisterForLocaleChangeEvents(std::function<void(Language)> listener);
  static void InvokeLocaleChangeEvent(Language language);

  /// A missing key logs an error and gives "Key '...' is missing". Fill placeholders with `FillTemplate`.
  static std::string GetLocalizedStringForKey(std::string_view key);
  static std::string GetLocalizedStringForKey(std::string_view key, Language language);
  static bool ContainsKey(std::string_view key);

  /// See `LocalizedTMPExtension`.
  static void LocalizeTMP(Ref<Text> text, std::string_view key);
  static void LocalizeTMPWithValue(Ref<Text> text, std::string_view value);

  static std::string ClearRLMCharacters(std::string_view text);
  /// In reverse order in a right-to-left language.
  static std::string Join(std::string_view separator, std::vector<std::string> texts);
  static std::string GetLocalizedDayName(DateTime date);
  static std::string GetLocalizedMonthName(DateTime date);
  /// In the largest unit that fits, rounded; the long format gives whole minutes or hours and then the rest.
  static std::string LocalizeDuration(float seconds, bool longFormat);
};

}  // namespace orvessa::catalog
