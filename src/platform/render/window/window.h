#pragma once

#include <memory>
#include <string>

#include "platform/math/vector.h"

namespace orvessa {

class GlSurface;

/// The app's window: the device's screen, keyboard, pointers and clipboard.
class Window {
 public:
  /// Throws with a message for the user when there is no display or no suitable driver.
  explicit Window(const std::string& title);
  ~Window();

  /// Makes this window the device. Call it first in each boot, since a restart forgets the device.
  void Connect();
  /// Runs frames, within the frame cap, until the app quits or the window is closed.
  void Run();

 private:
  void PollEvents();
  /// Follows the orientation and sleep timeout that the app has asked for, and reports the size there is.
  void SyncWithDevice();
  /// Shrinks a size that the desktop has no room for, keeping its shape.
  void Resize(Vector2Int size);
  void Draw();
  Vector2Int PixelSize() const;

  std::unique_ptr<GlSurface> surface_;
  bool landscape_ = false;
  int swapInterval_ = -1;
};

}  // namespace orvessa
