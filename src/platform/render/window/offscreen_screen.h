#pragma once

#include <memory>

#include "platform/render/bitmap.h"
#include "platform/render/gl/context.h"

namespace orvessa {

/// Draws the scene as it stands, at the device's screen size, with no display: for screenshots and tests.
/// It makes its GL context at the first draw, and throws there if it cannot. A process has one at a time.
class OffscreenScreen {
 public:
  OffscreenScreen();
  ~OffscreenScreen();

  /// Answers the number of draw calls, once they have finished.
  int Draw();
  /// Draws, and gives the opaque picture.
  Bitmap Capture();
  /// Null until the first draw.
  gl::Context* Gl();

 private:
  struct Gpu;
  std::unique_ptr<Gpu> gpu_;
};

}  // namespace orvessa
