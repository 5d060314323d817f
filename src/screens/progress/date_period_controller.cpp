/*
 * Keeps the chosen period in step with three toggles and, where saving is on, with a shared
 * preference. A toggle switched on reaches OnSelected, which stores the period, saves it and
 * notifies. Enabling rereads the preference, sets the toggle and notifies in any case, so
 * listeners learn the period even when no toggle changed.
 */
#include "screens/progress/date_period_controller.h"

#include <stdexcept>

#include "app/preferences/app_preferences.h"

namespace orvessa::screens {

void DatePeriodController::ReadSavedChoice() {
  if (!saveUserSelection) return;
  const int stored = app::AppPreferences::GetInt(kPreferenceKey, 0);
  // Checked before the cast, so a stored number outside 0 to 2 falls back to daily and never
  // reaches the throw in ToggleOf.
  dateInterval = stored >= 0 && stored <= 2 ? static_cast<DatePeriodInterval>(stored) : DatePeriodInterval::Daily;
}

void DatePeriodController::OnCreate() {
  ReadSavedChoice();
  UpdateUI();
  // Wired after the first switch, so that it raises nothing.
  for (const DatePeriodInterval interval :
       {DatePeriodInterval::Daily, DatePeriodInterval::Weekly, DatePeriodInterval::Monthly}) {
    if (const Ref<Toggle> toggle = ToggleOf(interval)) {
      Keep(toggle->onValueChanged.Add([this, interval](bool on) { OnSelected(on, interval); }));
    }
  }
}

void DatePeriodController::OnEnable() {
  // Another page may have changed the shared choice while this one was hidden.
  ReadSavedChoice();
  UpdateUI();
  OnDateIntervalChanged.Notify(dateInterval);
}

Ref<Toggle> DatePeriodController::ToggleOf(DatePeriodInterval interval) const {
  switch (interval) {
    case DatePeriodInterval::Daily:
      return dailyToggle;
    case DatePeriodInterval::Weekly:
      return weeklyToggle;
    case DatePeriodInterval::Monthly:
      return monthlyToggle;
  }
  throw std::out_of_range("DatePeriodController: no such period");
}

void DatePeriodController::SetInterval(DatePeriodInterval interval) {
  dateInterval = interval;
  UpdateUI();
}

void DatePeriodController::UpdateUI() {
  if (const Ref<Toggle> toggle = ToggleOf(dateInterval)) toggle->SetOn(true);
}

void DatePeriodController::OnSelected(bool isSelected, DatePeriodInterval interval) {
  // A toggle going off reports here too; skipping it means one switch is saved and announced once.
  if (!isSelected) return;
  dateInterval = interval;
  if (saveUserSelection) app::AppPreferences::SetInt(kPreferenceKey, static_cast<int>(interval));
  OnDateIntervalChanged.Notify(dateInterval);
}

}  // namespace orvessa::screens
