#include "platform/render/window/frame_pacing.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvessa {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

/// When each frame starts, at a cap of 30 frames a second, if the frames take so long.
std::vector<int> Starts(const std::vector<int>& durations) {
  const Clock::time_point zero{};
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 30));
  Clock::time_point start = zero, due = zero;
  std::vector<int> starts;
  for (int duration : durations) {
    starts.push_back(static_cast<int>(std::chrono::round<milliseconds>(start - zero).count()));
    const Clock::time_point end = start + milliseconds(duration);
    due = NextFrameDue<Clock>(due, end, period);
    start = std::max(end, due);
  }
  return starts;
}

TEST(FramePacing, MakesUpForALittleLatenessButNotForAStall) {
  const std::pair<std::vector<int>, std::vector<int>> cases[] = {
      // Quick frames wait for the beat.
      {{10, 10, 10, 10}, {0, 33, 67, 100}},
      // One a little late: the next waits less, and the beat goes on.
      {{10, 40, 10, 10}, {0, 33, 73, 100}},
      // A stall: no burst of frames after it, the beat starts again half a period behind.
      {{10, 200, 10, 10, 10}, {0, 33, 233, 250, 283}},
      // Always late: each frame starts when the one before ends.
      {{40, 40, 40}, {0, 40, 80}},
  };
  for (const auto& [durations, starts] : cases) EXPECT_EQ(Starts(durations), starts);
}

}  // namespace
}  // namespace orvessa
