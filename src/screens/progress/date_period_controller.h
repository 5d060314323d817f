#pragma once

#include "platform/core/calendar_period.h"
#include "platform/core/notification.h"
#include "platform/ui/controls/toggle.h"

namespace orvessa::screens {

/// Chooses a day, a week or a month with three toggles of one group, and may remember the choice: every controller
/// that saves it shares one preference.
class DatePeriodController : public Component {
 public:
  using DatePeriodInterval = CalendarPeriod;
  static constexpr std::string_view kPreferenceKey = "key-date-interval";

  Ref<Toggle> dailyToggle, weeklyToggle, monthlyToggle;
  bool saveUserSelection = true;
  DatePeriodInterval dateInterval = DatePeriodInterval::Daily;
  /// At each choice, and each time the controller is enabled.
  Notification<DatePeriodInterval> OnDateIntervalChanged;

  /// Stores the period and switches its toggle on, which the toggles hear as a choice.
  void SetInterval(DatePeriodInterval interval);
  /// Switches the current period's toggle on. Throws `std::out_of_range` for a value that is no period.
  void UpdateUI();
  void OnSelected(bool isSelected, DatePeriodInterval interval);

 private:
  void OnCreate() override;
  void OnEnable() override;
  Ref<Toggle> ToggleOf(DatePeriodInterval interval) const;
  void ReadSavedChoice();
};

}  // namespace orvessa::screens
