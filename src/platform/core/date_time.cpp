/*
 * Converts between instants, calendar fields and text. A value is a count of microseconds since
 * 1970 in UTC plus an offset in seconds; fields are read by adding the offset and splitting the
 * sum, and turned back by building them as UTC and subtracting it. Adding seconds, days or months
 * keeps the offset, even across a daylight saving change; only ToLocal asks the system for a new
 * one.
 */
#include "platform/core/date_time.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace orvessa {
namespace {

namespace chrono = std::chrono;

// The result borrows the sys_time type for its calendar arithmetic, but with an offset other than
// zero it is a wall clock reading, not the instant.
chrono::sys_time<chrono::microseconds> WallClock(int64_t microseconds, int offsetSeconds) {
  return chrono::sys_time<chrono::microseconds>(chrono::microseconds(microseconds)) + chrono::seconds(offsetSeconds);
}

int DaysInMonth(int year, int month) {
  return static_cast<int>(static_cast<unsigned>((chrono::year(year) / month / chrono::last).day()));
}

/// Reads a text from the front, and remembers whether everything asked for was there.
struct Scanner {
  std::string_view rest;
  bool ok = true;

  bool Take(char c) {
    if (!rest.starts_with(c)) return false;
    rest.remove_prefix(1);
    return true;
  }
  bool AtDigit() const { return !rest.empty() && rest.front() >= '0' && rest.front() <= '9'; }
  // Takes at most `digits` digits and fails unless it found that many and the value is in range. A
  // failure stays in `ok`, so callers can read several fields and check once.
  int Number(int digits, int min, int max) {
    int value = 0;
    for (; digits > 0 && AtDigit(); --digits, rest.remove_prefix(1)) value = value * 10 + (rest.front() - '0');
    ok = ok && digits == 0 && value >= min && value <= max;
    return value;
  }
  int NumberAfter(char separator, int min, int max) {
    // Take stands first so that the separator is consumed even after an earlier failure.
    ok = Take(separator) && ok;
    return Number(2, min, max);
  }
};

}  // namespace

DateTime DateTime::FromUtc(const CalendarTime& time) {
  // Only the first of the month goes through the calendar, so the month must be 1 to 12. The rest
  // is added as durations: 31 April becomes 1 May.
  const auto instant = chrono::sys_days(chrono::year(time.year) / time.month / 1) + chrono::days(time.day - 1) +
                       chrono::hours(time.hour) + chrono::minutes(time.minute) + chrono::seconds(time.second) +
                       chrono::microseconds(time.microsecond);
  return {instant.time_since_epoch().count(), 0};
}

DateTime DateTime::FromLocal(const CalendarTime& time) {
  // The offset depends on the instant, so the first guess is corrected once.
  const DateTime asUtc = FromUtc(time);
  // Suppose the offset goes from +1 to +2 hours at 01:00 UTC, and the fields say 01:30 that day.
  // Read as UTC they give +2, so the guess is 23:30 UTC the day before, where +1 holds; the second
  // step then gives 00:30 UTC, which is 01:30 local.
  const DateTime guess = asUtc.AddSeconds(-asUtc.ToLocal().offsetSeconds_).ToLocal();
  return asUtc.AddSeconds(-guess.offsetSeconds_).ToLocal();
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
  Scanner in{text};
  CalendarTime time;
  time.year = in.Number(4, 0, 9999);
  time.month = in.NumberAfter('-', 1, 12);
  // DaysInMonth needs a valid month, so a bad one has to stop here.
  if (!in.ok) return std::nullopt;
  time.day = in.NumberAfter('-', 1, DaysInMonth(time.year, time.month));

  int offset = 0;
  if (in.Take('T')) {
    time.hour = in.Number(2, 0, 23);
    time.minute = in.NumberAfter(':', 0, 59);
    // Second 60 admits a leap second, which FromUtc carries into the next minute.
    time.second = in.NumberAfter(':', 0, 60);
    if (in.Take('.')) {
      in.ok = in.ok && in.AtDigit();
      // ".25" adds 2 * 100000 and 5 * 10000, making 250000. After six digits the weight is 0, so
      // further digits are read but add nothing.
      for (int weight = 100'000; in.AtDigit(); weight /= 10) time.microsecond += in.Number(1, 0, 9) * weight;
    }
    if (const int sign = in.Take('+') ? 1 : in.Take('-') ? -1 : 0) {
      // The hours are read in a statement of their own because the operands of + have no fixed
      // order of evaluation.
      const int hours = in.Number(2, 0, 23);
      offset = sign * (hours * 3600 + in.NumberAfter(':', 0, 59) * 60);
    } else {
      in.Take('Z');
    }
  }
  if (!in.ok || !in.rest.empty()) return std::nullopt;
  // "14:00:00+02:00" is stored as 12:00 UTC with an offset of 7200.
  return DateTime(FromUtc(time).AddSeconds(-offset).microseconds_, offset);
}

int64_t DateTime::UnixSeconds() const {
  // Rounds down, also before 1970: -1 microsecond lies in second -1, not 0.
  return chrono::floor<chrono::seconds>(chrono::microseconds(microseconds_)).count();
}

DateTime DateTime::ToLocal() const {
  const time_t seconds = UnixSeconds();
  tm local{};
  localtime_r(&seconds, &local);
  return {microseconds_, static_cast<int>(local.tm_gmtoff)};
}

CalendarTime DateTime::Calendar() const {
  const auto wall = WallClock(microseconds_, offsetSeconds_);
  // Flooring keeps the time of day from going negative before 1970.
  const auto midnight = chrono::floor<chrono::days>(wall);
  const chrono::year_month_day date(midnight);
  const chrono::hh_mm_ss time(wall - midnight);
  return {static_cast<int>(date.year()),
          static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())),
          static_cast<int>(time.hours().count()),
          static_cast<int>(time.minutes().count()),
          static_cast<int>(time.seconds().count()),
          static_cast<int>(time.subseconds().count())};
}

int DateTime::DayOfWeek() const {
  return chrono::weekday(chrono::floor<chrono::days>(WallClock(microseconds_, offsetSeconds_))).c_encoding();
}

DateTime DateTime::StartOfDay() const {
  const auto wall = WallClock(microseconds_, offsetSeconds_);
  return {microseconds_ - (wall - chrono::floor<chrono::days>(wall)).count(), offsetSeconds_};
}

DateTime DateTime::AddSeconds(double seconds) const {
  return {microseconds_ + std::llround(seconds * 1e6), offsetSeconds_};
}

DateTime DateTime::AddMonths(int months) const {
  CalendarTime time = Calendar();
  // Carries into the year: November 2024 plus 3 months is February 2025.
  const auto moved = chrono::year(time.year) / time.month + chrono::months(months);
  time.year = static_cast<int>(moved.year());
  time.month = static_cast<int>(static_cast<unsigned>(moved.month()));
  // 31 January 2024 plus one month becomes 29 February.
  time.day = std::min(time.day, DaysInMonth(time.year, time.month));
  return {FromUtc(time).AddSeconds(-offsetSeconds_).microseconds_, offsetSeconds_};
}

std::string DateTime::ToIso8601() const {
  std::string text = Format("yyyy-MM-ddTHH:mm:ss");
  if (const int fraction = Calendar().microsecond) text += fmt::format(".{:06}", fraction);
  if (offsetSeconds_ == 0) return text + 'Z';
  // The sign is written separately, so -19800 becomes 330 minutes and then "-05:30".
  const int minutes = std::abs(offsetSeconds_) / 60;
  return text + fmt::format("{}{:02}:{:02}", offsetSeconds_ < 0 ? '-' : '+', minutes / 60, minutes % 60);
}

std::string DateTime::Format(std::string_view pattern) const {
  const CalendarTime time = Calendar();
  // The first match wins, so a longer field must stand before its own prefix, as "yyyy" does
  // before "yy".
  const std::pair<std::string_view, int> fields[] = {{"yyyy", time.year}, {"yy", time.year % 100},
                                                     {"MM", time.month},  {"M", time.month},
                                                     {"dd", time.day},    {"d", time.day},
                                                     {"HH", time.hour},   {"mm", time.minute},
                                                     {"ss", time.second}, {"fff", time.microsecond / 1000}};

  std::string text;
  while (!pattern.empty()) {
    const auto field = std::ranges::find_if(fields, [&](const auto& f) { return pattern.starts_with(f.first); });
    const bool isField = field != std::end(fields);
    // The field's length is the least width: month 3 is "03" for MM and "3" for M, while 12 is
    // "12" for both.
    text += isField ? fmt::format("{:0{}}", field->second, field->first.size()) : std::string(1, pattern.front());
    pattern.remove_prefix(isField ? field->first.size() : 1);
  }
  return text;
}

}  // namespace orvessa
