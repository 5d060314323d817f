/*
 * Keeps the current date and moves it by the chosen period, redrawing the label and the next
 * button at each change. The buttons and GoToToday run UpdateDate first and Moved second, so
 * listeners of OnDateChanged find the label and GetCurrentDate already up to date. SetDate stops
 * after UpdateDate and announces nothing itself. The period is read from the period controller at
 * each use, daily when there is none, and a change of period returns to today.
 */
#include "screens/progress/date_navigation_controller.h"

#include "catalog/localization/localization_manager.h"
#include "platform/core/time.h"

namespace orvessa::screens {
namespace {

using catalog::LocalizationManager;

// Midnight in UTC. The current date may carry a time of day, so the daily and weekly checks cut it
// to its start before comparing it with this.
DateTime Today() { return Time::UtcNow().StartOfDay(); }

}  // namespace

void DateNavigationController::OnCreate() {
  currentDate_ = Time::UtcNow();
  if (nextBtn) Keep(nextBtn->onClick.Add([this] { OnNextDateClicked(); }));
  if (previousBtn) Keep(previousBtn->onClick.Add([this] { OnPrevDateClicked(); }));
  if (todayBtn) Keep(todayBtn->onClick.Add([this] { GoToToday(); }));
  if (datePeriodController) {
    Keep(datePeriodController->OnDateIntervalChanged.Add([this](DatePeriodInterval) { GoToToday(); }));
    // A period controller that came first in the tree has already announced its period.
    if (datePeriodController->IsActiveAndEnabled()) GoToToday();
  } else {
    // Without a period controller nothing will announce a period, so the label is drawn here,
    // without notifying anyone.
    UpdateDate(currentDate_);
  }
}

DateNavigationController::DatePeriodInterval DateNavigationController::DateInterval() const {
  return datePeriodController ? datePeriodController->dateInterval : DatePeriodInterval::Daily;
}

void DateNavigationController::SetDate(DateTime date) { UpdateDate(date); }

void DateNavigationController::SetDate(DateTime date, DatePeriodInterval interval) {
  SetDate(date);
  if (datePeriodController) datePeriodController->SetInterval(interval);
}

DateTime DateNavigationController::GetDateInterval(DateTime date, int step) const {
  switch (DateInterval()) {
    case DatePeriodInterval::Daily:
      return date.AddDays(step);
    case DatePeriodInterval::Weekly:
      return date.AddDays(7.0 * step);
    case DatePeriodInterval::Monthly:
      return date.AddMonths(step);
  }
  return date;
}

DateTime DateNavigationController::GetStartingWeekDate(DateTime date) {
  // Counts the days back to Monday; adding 7 keeps the left side of the remainder from going
  // negative. Wednesday (3) gives (3 + 7 - 1) % 7 = 2 days back, Monday (1) gives 0 and Sunday (0)
  // gives 6, so a Sunday closes its week.
  return date.AddDays(-((date.DayOfWeek() + 7 - StartingDayOfWeek) % 7));
}

bool DateNavigationController::IsSameDay(DateTime a, DateTime b) {
  const CalendarTime first = a.Calendar(), second = b.Calendar();
  return first.year == second.year && first.month == second.month && first.day == second.day;
}

bool DateNavigationController::IsSameWeek(DateTime a, DateTime b) {
  return a.Calendar().year == b.Calendar().year && GetWeekNumber(a) == GetWeekNumber(b);
}

bool DateNavigationController::IsSameMonth(DateTime a, DateTime b) {
  const CalendarTime first = a.Calendar(), second = b.Calendar();
  return first.year == second.year && first.month == second.month;
}

DateTime DateNavigationController::GetStartOfInterval() const {
  switch (DateInterval()) {
    case DatePeriodInterval::Daily:
      return currentDate_;
    case DatePeriodInterval::Weekly:
      return GetStartingWeekDate(currentDate_);
    case DatePeriodInterval::Monthly:
      return StartOfPeriod(currentDate_, DatePeriodInterval::Monthly);
  }
  return currentDate_;
}

DateTime DateNavigationController::GetEndOfInterval() const {
  switch (DateInterval()) {
    case DatePeriodInterval::Daily:
      return currentDate_;
    case DatePeriodInterval::Weekly:
      // The end is the last day inside the period, not the first day after it: Monday plus 6 is
      // Sunday.
      return GetStartingWeekDate(currentDate_).AddDays(6);
    case DatePeriodInterval::Monthly:
      return EndOfPeriod(currentDate_, DatePeriodInterval::Monthly).AddDays(-1);
  }
  return currentDate_;
}

// Sets the date and draws it. The next button works only while the shown period ends before
// today's begins, so stepping forward stops at the current period; stepping back has no such
// limit.
void DateNavigationController::UpdateDate(DateTime day) {
  currentDate_ = day;
  const DateTime today = Today();
  bool forward = false;
  std::string label;
  switch (DateInterval()) {
    case DatePeriodInterval::Monthly: {
      const CalendarTime shown = day.Calendar(), now = today.Calendar();
      // The year decides first: December 2023 seen from January 2024 allows a step forward
      // although 12 is greater than 1.
      forward = shown.year < now.year || (shown.year == now.year && shown.month < now.month);
      label = LocalizationManager::GetLocalizedMonthName(day);
      if (shown.year != now.year) label += " " + std::to_string(shown.year);
      break;
    }
    case DatePeriodInterval::Weekly: {
      const DateTime monday = GetStartingWeekDate(day), sunday = monday.AddDays(6);
      // With today on Wednesday the 15th, the week of the 13th to the 19th gives false, and the
      // week before, ending on Sunday the 12th, gives true.
      forward = sunday.StartOfDay() < today;
      label = monday.Format("dd/MM/yyyy") + " - " + sunday.Format("dd/MM/yyyy");
      break;
    }
    case DatePeriodInterval::Daily:
      forward = day.StartOfDay() < today;
      label = day.StartOfDay() == today ? LocalizationManager::GetLocalizedStringForKey("activity_log_today")
                                        : day.Format("dd/MM/yyyy");
      break;
  }
  if (nextBtn) nextBtn->SetInteractable(forward);
  if (date) date->SetText(label);
}

void DateNavigationController::Moved() { OnDateChanged.Notify(currentDate_); }

void DateNavigationController::GoToToday() {
  UpdateDate(Today());
  Moved();
}

void DateNavigationController::OnPrevDateClicked() {
  UpdateDate(GetDateInterval(currentDate_, -1));
  Moved();
}

void DateNavigationController::OnNextDateClicked() {
  UpdateDate(GetDateInterval(currentDate_, 1));
  Moved();
}

}  // namespace orvessa::screens
