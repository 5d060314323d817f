#pragma once

#include "platform/core/time.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"
#include "screens/progress/date_period_controller.h"

namespace orvessa::screens {

/// Steps through days, weeks or months, shows the current one, and makes the keys under which the backend files a
/// period's statistics. Days are those of UTC, as the backend counts them.
class DateNavigationController : public Component {
 public:
  using DatePeriodInterval = CalendarPeriod;
  /// A week runs from this day, counted as `DateTime::DayOfWeek` counts (Sunday 0).
  static constexpr int StartingDayOfWeek = 1;

  Ref<DatePeriodController> datePeriodController;
  Ref<Text> date;
  Ref<Button> nextBtn, previousBtn, todayBtn;
  /// After each move, with the new date.
  Notification<DateTime> OnDateChanged;

  DatePeriodInterval DateInterval() const;
  DateTime GetCurrentDate() const { return currentDate_; }
  /// Raises nothing.
  void SetDate(DateTime date);
  /// With another period than the current one, the choice makes it jump to today.
  void SetDate(DateTime date, DatePeriodInterval interval);
  DateTime GetDateInterval(DateTime date, int step) const;
  std::string GetFormattedDateByInterval(DateTime dateTime) const { return PeriodKey(dateTime, DateInterval()); }
  static int GetWeekNumber(DateTime dateTime) { return CalendarWeekNumber(dateTime); }
  /// The Monday of the date's week, at the date's time of day.
  static DateTime GetStartingWeekDate(DateTime date);
  static bool IsSameDay(DateTime a, DateTime b);
  /// The same week number in the same calendar year: the last days of December and the first of January that share a
  /// week are not the same week, as their keys differ.
  static bool IsSameWeek(DateTime a, DateTime b);
  static bool IsSameMonth(DateTime a, DateTime b);
  DateTime GetStartOfInterval() const;
  DateTime GetEndOfInterval() const;

  void GoToToday();
  void OnPrevDateClicked();
  void OnNextDateClicked();

 private:
  void OnCreate() override;
  void UpdateDate(DateTime date);
  void Moved();

  DateTime currentDate_ = Time::UtcNow();  ///< Set on creation too: the page around it may ask first.
};

}  // namespace orvessa::screens
