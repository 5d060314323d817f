/*
 * Holds the app's current language and serves texts, dates and durations in it. The state is
 * created on first use from the stored language or, without one, from the device's. The language
 * changes in three ways: ChangeLanguage stores the user's choice, UseLanguageOfThisRun overrides
 * it without storing, and ReloadLanguage applies whichever of the two is in force. All of them
 * pass through LanguageState::Set, and listeners hear of it only when the language really differs.
 */
#include "catalog/localization/localization_manager.h"

#include <algorithm>
#include <array>
#include <optional>

#include "app/preferences/app_preferences.h"
#include "catalog/localization/localization_db.h"
#include "catalog/localization/localized_tmp_extension.h"
#include "platform/core/number_text.h"
#include "platform/core/process_state.h"
#include "platform/core/strings.h"
#include "platform/core/text_template.h"
#include "platform/device/device.h"
#include "platform/ui/ui.h"

namespace orvessa::catalog {
namespace {

using app::AppPreferences;

// The endings of localization keys, not texts for display. DayOfWeek() is the index, so Sunday has
// to be 0.
constexpr std::array kDays = {"sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};
constexpr std::array kMonths = {"january", "february", "march",     "april",   "may",      "june",
                                "july",    "august",   "september", "october", "november", "december"};
constexpr float kMinute = 60, kHour = 60 * kMinute, kDay = 24 * kHour;

Language StoredLanguage() {
  // The launcher's own texts come before there is a cloud copy to ask.
  const std::string name =
      AppPreferences::GetString(AppPreferences::KeyAppLanguage, "", !AppPreferences::HasInstance());
  // The stored value is a language's name, while the device gives a code, hence the two lookups.
  // Both end in English for anything unknown.
  return name.empty() ? LanguageFromCode(Device::Language()) : LanguageFromName(name);
}

struct LanguageState {
  Language current = Language::English;
  std::optional<Language> ofThisRun;  ///< Wins over the stored one.
  Notification<Language> changed;

  LanguageState() { Set(StoredLanguage()); }

  /// Answers whether the language is a different one.
  bool Set(Language language) {
    // Runs even when the language stays the same, so the first call from the constructor also sets
    // the direction for English.
    Ui::SetRightToLeft(language != Language::English);
    return std::exchange(current, language) != language;
  }
};

LanguageState& State() { return ProcessState<LanguageState>(); }

std::string Amount(std::string_view unitKey, float amount) {
  return FillTemplate(LocalizationManager::GetLocalizedStringForKey(unitKey), {FixedText(amount, 0)});
}

}  // namespace

void LocalizationManager::InitClass() { State(); }
Language LocalizationManager::GetApplicationLanguage() { return State().current; }
std::string LocalizationManager::GetApplicationLanguageCode() { return std::string(LanguageCode(State().current)); }

void LocalizationManager::ChangeLanguage(Language language) {
  // The user's own choice ends the one of this run, and is stored even when it is that one.
  const bool ofThisRun = std::exchange(State().ofThisRun, std::nullopt).has_value();
  const bool changed = State().Set(language);
  // If the run uses English over a stored Hebrew and the user picks English, nothing changes on
  // screen but the choice must still be stored. Only a choice with no change and no override ends
  // here.
  if (!changed && !ofThisRun) return;
  // Stored before the listeners are told, so that the preference is already written when they run.
  AppPreferences::SetString(AppPreferences::KeyAppLanguage, LanguageName(language));
  if (changed) InvokeLocaleChangeEvent(language);
}

void LocalizationManager::ReloadLanguage() {
  // An override of this run still wins here, so a newly stored language does not show until
  // ChangeLanguage ends the override.
  if (State().Set(State().ofThisRun.value_or(StoredLanguage()))) InvokeLocaleChangeEvent(State().current);
}

void LocalizationManager::UseLanguageOfThisRun(Language language) {
  // Remembered even when it is already the current language, so that a later ReloadLanguage keeps
  // to it.
  State().ofThisRun = language;
  if (State().Set(language)) InvokeLocaleChangeEvent(language);
}

Subscription LocalizationManager::RegisterForLocaleChangeEvents(std::function<void(Language)> listener) {
  return State().changed.Add(std::move(listener));
}

void LocalizationManager::InvokeLocaleChangeEvent(Language language) { State().changed.NotifyOrThrow(language); }

std::string LocalizationManager::GetLocalizedStringForKey(std::string_view key) {
  return GetLocalizedStringForKey(key, GetApplicationLanguage());
}

std::string LocalizationManager::GetLocalizedStringForKey(std::string_view key, Language language) {
  return LocalizationDB::GetLocalizationDB().ParseKey(key, language);
}

bool LocalizationManager::ContainsKey(std::string_view key) {
  return LocalizationDB::GetLocalizationDB().ContainsKey(key, GetApplicationLanguage());
}

void LocalizationManager::LocalizeTMP(Ref<Text> text, std::string_view key) {
  LocalizedTMPExtension::LocalizeTMP(text, key);
}

void LocalizationManager::LocalizeTMPWithValue(Ref<Text> text, std::string_view value) {
  LocalizedTMPExtension::LocalizeTMPWithValue(text, value);
}

std::string LocalizationManager::ClearRLMCharacters(std::string_view text) { return ReplaceAll(text, RLM, ""); }

std::string LocalizationManager::Join(std::string_view separator, std::vector<std::string> texts) {
  // For a right-to-left language the last text comes first: "a" and "b" with "-" give "b-a". The
  // list is a copy, so the caller's order is untouched.
  if (IsRtlLanguage()) std::ranges::reverse(texts);
  // The namespace is needed, as the plain name would find this member instead.
  return orvessa::Join(texts, separator);
}

std::string LocalizationManager::GetLocalizedDayName(DateTime date) {
  return GetLocalizedStringForKey(fmt::format("dates_day_name_{}", kDays.at(date.DayOfWeek())));
}

std::string LocalizationManager::GetLocalizedMonthName(DateTime date) {
  // The calendar counts months from 1, the array from 0.
  return GetLocalizedStringForKey(fmt::format("month_name_{}", kMonths.at(date.Calendar().month - 1)));
}

std::string LocalizationManager::LocalizeDuration(float seconds, bool longFormat) {
  if (seconds < kMinute) return Amount("time_formatter_sec", seconds);
  // Written as a negation so that NaN ends here too; with >= it would run on into the arithmetic
  // below. Days come without a rest, even in the long format.
  if (!(seconds < kDay)) return Amount("time_formatter_days", seconds / kDay);
  const float unit = seconds < kHour ? kMinute : kHour;
  const char* unitKey = seconds < kHour ? "time_formatter_min" : "time_formatter_hours";
  const float rest = std::fmod(seconds, unit);
  // The short format hands over the fraction as it is, 1.5 hours for 5400 seconds, and leaves it
  // to Amount to show no decimals.
  if (!longFormat || rest <= 0) return Amount(unitKey, seconds / unit);
  // Rounded down because the rest is shown on its own: 5400 seconds give 1 hour and then 1800
  // seconds as 30 minutes. Passing false keeps the result to two units.
  return Amount(unitKey, std::floor(seconds / unit)) + " " + LocalizeDuration(rest, false);
}

}  // namespace orvessa::catalog
