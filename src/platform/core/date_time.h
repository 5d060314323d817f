#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvessa {

/// A date and a time of day, as a calendar and a wall clock show them.
struct CalendarTime {
  int year = 1970, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, microsecond = 0;
};

/// An instant, with the UTC offset in which its calendar fields are read. Comparisons look at the instant alone.
class DateTime {
 public:
  /// 1970-01-01T00:00:00Z.
  DateTime() = default;
  static DateTime FromUnixMicroseconds(int64_t microseconds) { return {microseconds, 0}; }
  static DateTime FromUnixSeconds(int64_t seconds) { return {seconds * 1'000'000, 0}; }
  /// Days and smaller fields may lie out of range; they carry over.
  static DateTime FromUtc(const CalendarTime& time);
  static DateTime FromLocal(const CalendarTime& time);
  /// "2024-03-05", optionally with "T14:07:09", a fraction, and "Z" or an offset. Without a zone it is UTC.
  static std::optional<DateTime> ParseIso8601(std::string_view text);

  int64_t UnixMicroseconds() const { return microseconds_; }
  int64_t UnixSeconds() const;
  DateTime ToUtc() const { return {microseconds_, 0}; }
  /// The same instant in the device's time zone.
  DateTime ToLocal() const;

  CalendarTime Calendar() const;
  /// Sunday is 0.
  int DayOfWeek() const;
  DateTime StartOfDay() const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddDays(double days) const { return AddSeconds(days * 86400); }
  /// The day is cut to the length of the month.
  DateTime AddMonths(int months) const;
  double SecondsSince(DateTime earlier) const { return (microseconds_ - earlier.microseconds_) / 1e6; }

  /// "2024-03-05T14:07:09Z", with a fraction and an offset where it has them.
  std::string ToIso8601() const;
  /// Replaces yyyy, yy, MM, M, dd, d, HH, mm, ss and fff; other characters stay.
  std::string Format(std::string_view pattern) const;

  friend bool operator==(DateTime a, DateTime b) { return a.microseconds_ == b.microseconds_; }
  friend auto operator<=>(DateTime a, DateTime b) { return a.microseconds_ <=> b.microseconds_; }

 private:
  DateTime(int64_t microseconds, int offsetSeconds) : microseconds_(microseconds), offsetSeconds_(offsetSeconds) {}

  int64_t microseconds_ = 0;
  int offsetSeconds_ = 0;
};

}  // namespace orvessa
