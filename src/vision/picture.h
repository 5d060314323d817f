#pragma once

#include <cstdint>
#include <vector>

namespace orvessa::vision {

/// A camera frame or a photograph: 8-bit red, green and blue, row after row from the top, with no gaps.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  bool IsEmpty() const { return width <= 0 || height <= 0; }
  /// The mean of all samples, 0 to 255.
  float MeanBrightness() const;
};

}  // namespace orvessa::vision
