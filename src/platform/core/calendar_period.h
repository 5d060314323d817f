#pragma once

#include <string>
#include <string_view>

#include "platform/core/date_time.h"

namespace orvessa {

/// A day, a week from Monday to Sunday, or a calendar month. The names are those of the statistics' collections.
enum class CalendarPeriod { Daily, Weekly, Monthly };

/// "Daily", "Weekly" or "Monthly".
std::string_view PeriodName(CalendarPeriod period);

/// The week of the date's own year, counted in the date's own offset: week 1 is the first Monday-to-Sunday week with at
/// least four days in the year, January's days before it belong to the previous year's last week (52 or 53), and
/// December's days never become week 1 of the next year, so they may reach week 53.
int CalendarWeekNumber(DateTime date);

/// The key under which a period's statistics are filed: "2024-03-07", "2024-W10" (calendar year, no leading zero) or
/// "2024-03". The app and the backend both file by it, so it must never change.
std::string PeriodKey(DateTime date, CalendarPeriod period);

/// Midnight of the first day of the date's period: the day, its week's Monday or the month's first day.
DateTime StartOfPeriod(DateTime date, CalendarPeriod period);
/// Midnight after the last day of the date's period.
DateTime EndOfPeriod(DateTime date, CalendarPeriod period);

}  // namespace orvessa
