#pragma once

#include "platform/core/date_time.h"

/// The bounds of a calendar day, in the time zone that the date is read in.
namespace orvessa::util::DateUtils {

inline DateTime StartOfDay(DateTime date) { return date.StartOfDay(); }
/// The last instant that the clock can tell before the next midnight.
inline DateTime EndOfDay(DateTime date) { return date.StartOfDay().AddDays(1).AddSeconds(-1e-6); }

}  // namespace orvessa::util::DateUtils
