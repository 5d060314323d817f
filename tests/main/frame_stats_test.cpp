/*
 * Feeds FrameStats hand-made frames and compares its JSON summary and CSV table with figures
 * worked out by hand. Window frames carry an interval and yield frame rates; logic and draw times
 * added separately, as in a headless run, do not.
 */
#include "main/drive/frame_stats.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvessa::main {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST(FrameStats, GivesTheFrameRateOverAllFramesAndOverTheSlowestHundredth) {
  FrameStats stats;
  stats.AddWindowFrame({.logic = 5, .draw = 9, .present = 2, .interval = 0, .drawCalls = 40});  // The first has none.
  for (int i = 0; i < 199; ++i) stats.AddWindowFrame({.logic = 4, .draw = 8, .present = 3, .interval = 1000.0 / 30});
  // The slowest hundredth of 201 intervals.
  stats.AddWindowFrame({.logic = 30, .draw = 10, .present = 60, .interval = 100, .drawCalls = 120});
  // With the frame of 100 ms before it, this makes the slowest two of 201 intervals. They average
  // 125 ms, which gives the 8.0 frames per second of the low figure.
  stats.AddWindowFrame({.logic = 4, .draw = 20, .present = 76, .interval = 150});
  const std::string json = stats.Json(321);
  // 201 frames in 199 thirtieths of a second and 250 ms: 6.883 s.
  for (const char* figure :
       {R"("frames": 202,)", R"("fps_mean": 29.2,)", R"("fps_1pct_low": 8.0})", R"("frame_ms_p50": 33.333,)",
        R"("frame_ms_max": 150.000,)", R"("logic_ms_p50": 4.000,)", R"("draw_ms_p50": 8.000,)",
        R"("present_ms_p50": 3.000,)", R"("draw_calls_max": 120,)", R"("peak_rss_mb": 321)"}) {
    EXPECT_THAT(json, HasSubstr(figure));
  }
  EXPECT_THAT(stats.Csv(), testing::StartsWith("frame,interval_ms,logic_ms,draw_ms,present_ms,processor_ms,draw_calls\n"
                                               "0,0.000,5.000,9.000,2.000,0.000,40\n1,33.333,4.000,8.000,3.000,"));
  // Rows count from 0, so the 202nd frame is row 201. Fields that the frame left out appear as
  // zeros.
  EXPECT_THAT(stats.Csv(), HasSubstr("\n201,150.000,4.000,20.000,76.000,0.000,0\n"));
}

TEST(FrameStats, HeadlessHasNoFrameRateAndAnEmptyRunHasZeros) {
  FrameStats stats;
  // Two logic times and one draw time make two frames. The median of 0.5 and 1.5 is the upper one,
  // 1.5, not their average.
  stats.AddLogic(1.5f);
  stats.AddDraw(12, 7);
  stats.AddLogic(0.5f);
  EXPECT_THAT(stats.Json(1),
              HasSubstr(R"("frames": 2, "logic_ms_p50": 1.500, "logic_ms_p99": 1.500, "draw_ms_p50": 12.000)"));
  EXPECT_THAT(stats.Json(1), Not(HasSubstr("fps")));
  // Only window frames become rows, so the table is just its header here.
  EXPECT_EQ(stats.Csv(), "frame,interval_ms,logic_ms,draw_ms,present_ms,processor_ms,draw_calls\n");

  stats.Clear();
  EXPECT_EQ(stats.Json(5), R"({"frames": 0, "logic_ms_p50": 0.000, "logic_ms_p99": 0.000, "draw_ms_p50": 0.000, )"
                           R"("draw_ms_p99": 0.000, "draw_calls_max": 0, "peak_rss_mb": 5})"
                           "\n");
}

}  // namespace
}  // namespace orvessa::main
