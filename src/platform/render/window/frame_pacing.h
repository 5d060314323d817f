#pragma once

#include <algorithm>
#include <chrono>

namespace orvessa {

/// When the frame after one that was due at `due` may start, at one frame a `period`, if it is `now`.
/// Frames keep to a steady beat: one that ends a little late is made up for by a shorter wait before the next, so
/// that the frame rate still meets the cap. A stall of over half a period is not made up for by a burst of frames.
template <class Clock>
typename Clock::time_point NextFrameDue(typename Clock::time_point due, typename Clock::time_point now,
                                        typename Clock::duration period) {
  return std::max(due + period, now - period / 2);
}

}  // namespace orvessa
