/*
 * Checks the keys and bounds that dates are given for a day, a week and a month. A table fixes
 * single keys, a walk over 41 years compares weekly keys with week bounds, and the last test fixes
 * the bounds themselves. Keys and bounds are checked apart because they disagree around a new
 * year: a key takes the year of the date, while a week runs from Monday to Monday across it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/calendar_period.h"

namespace orvessa {
namespace {

// The parse result is dereferenced unchecked, so pass only text that is known to parse.
DateTime Day(const char* text) { return *DateTime::ParseIso8601(text); }

TEST(CalendarPeriod, KeysFollowTheCalendarYearOfTheDate) {
  struct Case {
    const char* date;
    const char* daily;
    // The week number has no leading zero, so these keys do not sort by date as text: "2024-W10"
    // comes before "2024-W2".
    const char* weekly;
    const char* monthly;
  };
  for (const Case& c : {
           Case{"2024-03-07T23:59:59Z", "2024-03-07", "2024-W10", "2024-03"},
           Case{"2024-03-06", "2024-03-06", "2024-W10", "2024-03"},
           Case{"2023-01-01", "2023-01-01", "2023-W52", "2023-01"},  // a Sunday, in 2022's last week
           Case{"2021-01-01", "2021-01-01", "2021-W53", "2021-01"},  // a Friday, in 2020's week 53
           Case{"2025-01-01", "2025-01-01", "2025-W1", "2025-01"},
           Case{"2024-12-30", "2024-12-30", "2024-W53", "2024-12"},  // December never becomes week 1
           Case{"2024-12-31", "2024-12-31", "2024-W53", "2024-12"},
           Case{"2025-01-05", "2025-01-05", "2025-W1", "2025-01"},
           Case{"2026-12-31", "2026-12-31", "2026-W53", "2026-12"},
       }) {
    EXPECT_EQ(PeriodKey(Day(c.date), CalendarPeriod::Daily), c.daily) << c.date;
    EXPECT_EQ(PeriodKey(Day(c.date), CalendarPeriod::Weekly), c.weekly) << c.date;
    EXPECT_EQ(PeriodKey(Day(c.date), CalendarPeriod::Monthly), c.monthly) << c.date;
  }
}

TEST(CalendarPeriod, OnlyTheWeeksAroundANewYearShareAKeyOrSplitOne) {
  // The statistics file a play of a week numbered 2 to 51 under its one key, as a whole week of its own.
  std::map<std::string, std::vector<DateTime>> days;
  // Both ends are included and the days run upwards, so each vector is in date order, as the front
  // and back checks below need.
  for (DateTime day = Day("2000-01-01"); day <= Day("2040-12-31"); day = day.AddDays(1)) {
    days[PeriodKey(day, CalendarPeriod::Weekly)].push_back(day);
  }
  for (const auto& [key, carrying] : days) {
    const int week = CalendarWeekNumber(carrying.front());
    if (week < 2 || week > 51) continue;
    ASSERT_EQ(carrying.size(), 7u) << key;
    // Seven days that begin at the start of the last one's week must be Monday to Sunday without a
    // gap.
    EXPECT_EQ(carrying.front(), StartOfPeriod(carrying.back(), CalendarPeriod::Weekly)) << key;
  }
  EXPECT_EQ(days.at("2022-W52").size(), 8u);  // 1 and 2 January, and 26 to 31 December.
  EXPECT_EQ(days.at("2026-W1").size(), 4u);   // 29 December 2025 to 4 January 2026 is "2025-W53" until the new year.
}

TEST(CalendarPeriod, BoundsAreMidnightsInTheDatesOwnOffset) {
  const DateTime wednesday = Day("2024-03-06T22:30:00+02:00");
  EXPECT_EQ(StartOfPeriod(wednesday, CalendarPeriod::Weekly).ToIso8601(), "2024-03-04T00:00:00+02:00");
  // The end is exclusive: it is the midnight that starts the next period, here the Monday after.
  EXPECT_EQ(EndOfPeriod(wednesday, CalendarPeriod::Weekly).ToIso8601(), "2024-03-11T00:00:00+02:00");
  EXPECT_EQ(StartOfPeriod(wednesday, CalendarPeriod::Monthly).ToIso8601(), "2024-03-01T00:00:00+02:00");
  EXPECT_EQ(EndOfPeriod(Day("2024-02-29T12:00:00Z"), CalendarPeriod::Monthly).ToIso8601(), "2024-03-01T00:00:00Z");
  EXPECT_EQ(EndOfPeriod(wednesday, CalendarPeriod::Daily).ToIso8601(), "2024-03-07T00:00:00+02:00");
  EXPECT_EQ(PeriodName(CalendarPeriod::Monthly), "Monthly");
}

}  // namespace
}  // namespace orvessa
