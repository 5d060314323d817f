/*
 * Collects one whole-number rate per frame in a ring, on real time and after a two-second wait.
 * The text shows the current rate twice a second; its averages are recomputed every five seconds
 * and read -1 until then.
 */
#include "level/ui/hud/fps_label.h"

#include <algorithm>
#include <numeric>

namespace orvessa::level {

void FPSLabel::OnFrame() {
  const float seconds = Time::UnscaledDelta();
  if ((timeSinceStarted_ += seconds) <= WaitUntilStoreFramesSeconds || seconds <= 0) return;

  if (allFps_.size() < AllFpsValues) allFps_.emplace_back();
  // While the ring grows, this is the slot just added; from 42000 samples on, the oldest is
  // overwritten.
  allFps_[sampleCount_++ % AllFpsValues] = TruncateToInt(1 / seconds);

  ++frameCount_;
  if ((timeSinceText_ += seconds) >= UpdateFPSRateSeconds) {
    fpsText_ = fmt::format("FPS: {} AVG: {} 1%: {} .1%: {}", RoundToInt(frameCount_ / timeSinceText_), avgFps_,
                           onePercentAvg_, dotOnePercentAvg_);
    timeSinceText_ = 0;
    frameCount_ = 0;
    if (label) label->SetText(fpsText_);
  }
  if ((timeSinceStatistics_ += seconds) >= UpdateFPSLowRateSeconds) {
    timeSinceStatistics_ = 0;
    UpdateStatistics();
  }
}

void FPSLabel::UpdateStatistics() {
  std::vector<int> samples = allFps_;
  const auto meanOfFirst = [&](ptrdiff_t count) {
    return RoundToInt(std::accumulate(samples.begin(), samples.begin() + count, 0.0) / count);
  };
  const int onePercent = RoundToInt(samples.size() / 100.0), dotOnePercent = RoundToInt(samples.size() / 1000.0);

  // Ordering the slowest hundredth alone is cheap enough for the main thread.
  std::ranges::partial_sort(samples, samples.begin() + onePercent);
  avgFps_ = meanOfFirst(std::ssize(samples));
  // With 300 samples the shares are 3 and 0, so the .1% mean keeps its last value.
  if (onePercent >= 1) onePercentAvg_ = meanOfFirst(onePercent);
  if (dotOnePercent >= 1) dotOnePercentAvg_ = meanOfFirst(dotOnePercent);
}

}  // namespace orvessa::level
