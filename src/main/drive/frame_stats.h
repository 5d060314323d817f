#pragma once

#include <string>
#include <vector>

#include "platform/render/window/window.h"

namespace orvessa::main {

/// The figures of `--stats`: what the frames cost, from the first one or from the last `Clear`. Times are in
/// milliseconds.
class FrameStats {
 public:
  /// A frame's time without drawing.
  void AddLogic(float milliseconds) { logic_.push_back(milliseconds); }
  /// A drawn frame, its completion included.
  void AddDraw(float milliseconds, int drawCalls);
  /// A frame in a window: its logic, drawing, presenting and the time since the one before.
  void AddWindowFrame(const FrameTiming& timing);

  size_t Frames() const { return logic_.size(); }
  void Clear();

  /// One JSON object; a window's frames add the frame rate and the presenting time.
  std::string Json(long peakRssMegabytes) const;
  /// A window's frames, one a line, for finding the slow ones.
  std::string Csv() const;

 private:
  std::vector<float> logic_, draw_, present_, interval_, processor_;
  std::vector<FrameTiming> windowFrames_;
  int maxDrawCalls_ = 0;
};

}  // namespace orvessa::main
