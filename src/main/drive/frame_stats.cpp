/*
 * Collects what each frame cost and turns it into the figures and the table of `--stats`. Times
 * come in either as separate logic and draw entries, or whole from a window, which feeds the same
 * two lists and adds presenting, interval and processor times. `Json` sums up these lists, while
 * `Csv` writes out the window's frames, which are also kept whole.
 */
#include "main/drive/frame_stats.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

#include "util/math_utils.h"

namespace orvessa::main {
namespace {

float Percentile(const std::vector<float>& values, float share) {
  return values.empty() ? 0 : util::MathUtils::GetPercentile(values, share);
}

/// Frames a second over the time that the frames took, and over the slowest hundredth of them.
std::pair<double, double> FrameRates(std::vector<float> intervals) {
  // The list is taken by value because the sort below reorders it. Past this line there is at
  // least one frame to be the slowest.
  if (intervals.empty()) return {0, 0};
  const double total = std::accumulate(intervals.begin(), intervals.end(), 0.0);
  // A hundredth rounded down, but one frame at least: 250 frames give 2, and 40 give 1.
  const auto slowest = static_cast<std::ptrdiff_t>(std::max<size_t>(1, intervals.size() / 100));
  std::ranges::partial_sort(intervals, intervals.begin() + slowest, std::greater{});
  const double slowTotal = std::accumulate(intervals.begin(), intervals.begin() + slowest, 0.0);
  // Frames over their summed time, not a mean of single rates: 2 frames of 50 ms each give 2 *
  // 1000 / 100 = 20.
  const auto rate = [](double frames, double milliseconds) {
    return milliseconds > 0 ? frames * 1000 / milliseconds : 0;
  };
  return {rate(static_cast<double>(intervals.size()), total), rate(static_cast<double>(slowest), slowTotal)};
}

}  // namespace

void FrameStats::AddDraw(float milliseconds, int drawCalls) {
  draw_.push_back(milliseconds);
  maxDrawCalls_ = std::max(maxDrawCalls_, drawCalls);
}

void FrameStats::AddWindowFrame(const FrameTiming& timing) {
  windowFrames_.push_back(timing);
  AddLogic(static_cast<float>(timing.logic));
  AddDraw(static_cast<float>(timing.draw), timing.drawCalls);
  present_.push_back(static_cast<float>(timing.present));
  // The first frame has no predecessor.
  if (timing.interval > 0) {
    // Pushed together with the processor time, so both lists have the same length and `Json` can
    // divide by `processor_.size()` once it knows that `interval_` is not empty.
    interval_.push_back(static_cast<float>(timing.interval));
    processor_.push_back(static_cast<float>(timing.processor));
  }
}

void FrameStats::Clear() { *this = {}; }

std::string FrameStats::Json(long peakRssMegabytes) const {
  std::string json = fmt::format(
      R"({{"frames": {}, "logic_ms_p50": {:.3f}, "logic_ms_p99": {:.3f}, "draw_ms_p50": {:.3f}, "draw_ms_p99": {:.3f}, )"
      R"("draw_calls_max": {}, "peak_rss_mb": {})",
      Frames(), Percentile(logic_, 0.5f), Percentile(logic_, 0.99f), Percentile(draw_, 0.5f), Percentile(draw_, 0.99f),
      maxDrawCalls_, peakRssMegabytes);
  if (!interval_.empty()) {
    const auto [mean, onePercentLow] = FrameRates(interval_);
    json += fmt::format(
        R"(, "present_ms_p50": {:.3f}, "present_ms_p99": {:.3f}, "frame_ms_p50": {:.3f}, "frame_ms_p99": {:.3f}, )"
        R"("frame_ms_max": {:.3f}, "processor_ms_mean": {:.3f}, "fps_mean": {:.1f}, "fps_1pct_low": {:.1f})",
        Percentile(present_, 0.5f), Percentile(present_, 0.99f), Percentile(interval_, 0.5f),
        Percentile(interval_, 0.99f), *std::ranges::max_element(interval_),
        std::accumulate(processor_.begin(), processor_.end(), 0.0) / static_cast<double>(processor_.size()), mean,
        onePercentLow);
  }
  return json + "}\n";
}

std::string FrameStats::Csv() const {
  std::string csv = "frame,interval_ms,logic_ms,draw_ms,present_ms,processor_ms,draw_calls\n";
  // The first frame has its row here too, though the interval figures in `Json` pass over it.
  for (size_t i = 0; i < windowFrames_.size(); ++i) {
    const FrameTiming& frame = windowFrames_[i];
    csv += fmt::format("{},{:.3f},{:.3f},{:.3f},{:.3f},{:.3f},{}\n", i, frame.interval, frame.logic, frame.draw,
                       frame.present, frame.processor, frame.drawCalls);
  }
  return csv;
}

}  // namespace orvessa::main
