/*
 * Maps a date to the day, week or month that holds it, giving a filing key and the two midnights
 * that bound it. Calendar fields are read in the date's own offset, and the boundaries keep that
 * offset. The weekly key rests on CalendarWeekNumber, and EndOfPeriod steps forward from
 * StartOfPeriod, so a period runs up to but not including its end.
 */
#include "platform/core/calendar_period.h"

#include <fmt/format.h>
#include <chrono>

namespace orvessa {
namespace {

namespace chrono = std::chrono;

chrono::sys_days DayOf(const CalendarTime& time) {
  return chrono::sys_days(chrono::year(time.year) / time.month / time.day);
}

/// Monday is 0.
int DaysSinceMonday(chrono::sys_days day) { return static_cast<int>((chrono::weekday(day).c_encoding() + 6) % 7); }

/// The Monday on or before 4 January, which is always in week 1.
chrono::sys_days FirstWeekMonday(int year) {
  const chrono::sys_days fourth = chrono::year(year) / 1 / 4;
  return fourth - chrono::days(DaysSinceMonday(fourth));
}

}  // namespace

std::string_view PeriodName(CalendarPeriod period) {
  switch (period) {
    case CalendarPeriod::Daily:
      return "Daily";
    case CalendarPeriod::Weekly:
      return "Weekly";
    case CalendarPeriod::Monthly:
      return "Monthly";
  }
  return "";
}

int CalendarWeekNumber(DateTime date) {
  const CalendarTime calendar = date.Calendar();
  const chrono::sys_days day = DayOf(calendar);
  chrono::sys_days start = FirstWeekMonday(calendar.year);
  // For 1 January 2023, a Sunday, week 1 starts on 2 January, so the count runs from 3 January
  // 2022 instead: 363 days / 7 is 51, plus 1 gives week 52.
  if (day < start) start = FirstWeekMonday(calendar.year - 1);
  return static_cast<int>((day - start).count() / 7) + 1;
}

std::string PeriodKey(DateTime date, CalendarPeriod period) {
  const CalendarTime calendar = date.Calendar();
  // Written digit by digit, as the jobs make several keys for each result; years of other than four digits are
  // written as the formats write them.
  if (calendar.year < 1000 || calendar.year > 9999) {
    switch (period) {
      case CalendarPeriod::Daily:
        return date.Format("yyyy-MM-dd");
      case CalendarPeriod::Weekly:
        return fmt::format("{}-W{}", calendar.year, CalendarWeekNumber(date));
      case CalendarPeriod::Monthly:
        return date.Format("yyyy-MM");
    }
    return "";
  }
  // The longest key written here, such as "2024-03-07", takes ten characters.
  char key[16];
  std::size_t size = 0;
  const auto put = [&](int number, int digits) {
    // Digits are filled from the right, so put(7, 2) writes '7', then '0' before it.
    for (int i = digits - 1; i >= 0; --i, number /= 10)
      key[size + static_cast<std::size_t>(i)] = char('0' + number % 10);
    size += static_cast<std::size_t>(digits);
  };
  put(calendar.year, 4);
  key[size++] = '-';
  switch (period) {
    case CalendarPeriod::Daily:
      put(calendar.month, 2);
      key[size++] = '-';
      put(calendar.day, 2);
      break;
    case CalendarPeriod::Weekly: {
      key[size++] = 'W';
      const int week = CalendarWeekNumber(date);
      // Weeks run from 1 to 53, so one or two digits are enough.
      put(week, week < 10 ? 1 : 2);
      break;
    }
    case CalendarPeriod::Monthly:
      put(calendar.month, 2);
      break;
  }
  return std::string(key, size);
}

DateTime StartOfPeriod(DateTime date, CalendarPeriod period) {
  const DateTime midnight = date.StartOfDay();
  switch (period) {
    case CalendarPeriod::Daily:
      return midnight;
    case CalendarPeriod::Weekly:
      // Wednesday 2024-03-06 is two days past its Monday and goes back to 2024-03-04.
      return midnight.AddDays(-DaysSinceMonday(DayOf(date.Calendar())));
    case CalendarPeriod::Monthly:
      return midnight.AddDays(1 - date.Calendar().day);
  }
  return midnight;
}

DateTime EndOfPeriod(DateTime date, CalendarPeriod period) {
  const DateTime start = StartOfPeriod(date, period);
  switch (period) {
    case CalendarPeriod::Daily:
      return start.AddDays(1);
    case CalendarPeriod::Weekly:
      return start.AddDays(7);
    case CalendarPeriod::Monthly:
      // The start is the first of a month, so AddMonths never has to shorten the day.
      return start.AddMonths(1);
  }
  return start;
}

}  // namespace orvessa
