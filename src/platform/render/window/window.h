#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/math/vector.h"

namespace orvessa {

class GlSurface;
}  // namespace orvessa

struct _SDL_Sensor;
using SDL_Sensor = _SDL_Sensor;

namespace orvessa {

/// What one frame in a window took, in milliseconds of the machine's clock.
struct FrameTiming {
  double logic = 0;  ///< The frame's systems, drawing left out.
  /// Issuing the drawing. With `Window::finishDrawing` also its completion, which a software renderer does on its
  /// own threads; otherwise that falls into `present`.
  double draw = 0;
  double present = 0;   ///< Handing the picture to the display.
  double interval = 0;  ///< From the start of the previous frame to the start of this one, waiting included.
  /// The processor time of all the process's threads, a software renderer's among them, over that interval. Unlike
  /// the others it hardly grows on a busy machine.
  double processor = 0;
  int drawCalls = 0;
};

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
  /// Runs one frame, then waits for the frame cap.
  FrameTiming Step();

  /// Waits for the drawing to be done before presenting it, so that a frame's timing tells them apart. For measuring.
  bool finishDrawing = false;

 private:
  using Clock = std::chrono::steady_clock;

  void PollEvents();
  /// Follows the orientation and sleep timeout that the app has asked for, and reports the size there is.
  void SyncWithDevice();
  /// Shrinks a size that the desktop has no room for, keeping its shape.
  void Resize(Vector2Int size);
  void Draw();
  Vector2Int PixelSize() const;

  std::unique_ptr<GlSurface> surface_;
  SDL_Sensor* accelerometer_ = nullptr;
  bool landscape_ = false;
  int swapInterval_ = -1;
  bool started_ = false;
  Clock::time_point lastFrame_, due_;
  double lastProcessorTime_ = 0;
  FrameTiming timing_;  ///< Of the frame that runs.
};

}  // namespace orvessa
