#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::level {

/// A developer's line: the frame rate, its average, and the means of the slowest 1% and 0.1% of the frames.
class FPSLabel : public Component {
 public:
  /// Where the text goes; the HUD gives it a line of its own among its debug lines.
  Ref<Text> label;

  static constexpr float WaitUntilStoreFramesSeconds = 2;
  static constexpr float UpdateFPSRateSeconds = 0.5f;
  static constexpr float UpdateFPSLowRateSeconds = 5;
  static constexpr size_t AllFpsValues = 42000;

  const std::string& FpsText() const { return fpsText_; }

 private:
  void OnFrame() override;
  void UpdateStatistics();

  std::vector<int> allFps_;  ///< A ring, once it has grown to its full size.
  size_t sampleCount_ = 0;
  int avgFps_ = -1, onePercentAvg_ = -1, dotOnePercentAvg_ = -1;
  int frameCount_ = 0;
  float timeSinceStarted_ = 0, timeSinceText_ = 0, timeSinceStatistics_ = 0;
  std::string fpsText_;
};

}  // namespace orvessa::level
