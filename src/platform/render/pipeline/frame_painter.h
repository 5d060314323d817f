#pragma once

#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "platform/render/debug_gui.h"
#include "platform/render/pipeline/compositor.h"
#include "platform/render/pipeline/sky_painter.h"
#include "platform/render/pipeline/surface_painter.h"
#include "platform/render/pipeline/warm_up.h"

namespace orvessa {

class Camera;
class Light;
class PostProcessVolume;

/// Draws a whole frame: each camera (shadows, opaque things, sky, see-through things, custom passes, bloom), then the
/// overlays and the debug panels. It only reads the scene, so a run is the same whether or not frames are drawn.
class FramePainter {
 public:
  explicit FramePainter(gl::Context& context);

  /// Draws onto a target (null is the window), and answers the number of draw calls.
  int Draw(const gl::Framebuffer* screen, Vector2Int size);

 private:
  void DrawCamera(const Camera& camera, gl::Framebuffer& picture, const gl::Framebuffer* screen, Vector2Int screenSize);
  /// Fills the bound picture's depth with the nearest value where the overlay will cover it, so that nothing there is
  /// shaded. `scale` and `origin` take screen pixels to the picture's.
  static void LeaveUnshaded(std::span<const Rect> covered, Vector2 scale, Vector2 origin);
  /// Sets `shown` to a few parts of `place` (screen pixels) that hold all that the covered rectangles leave to be seen,
  /// leaving out as much of what they cover as a few parts allow.
  static void FindShown(const Rect& place, std::span<const Rect> covered, std::vector<Rect>& shown);
  /// Draws what these trees will draw, once and where it does not show (warm_up.cpp).
  void WarmUp(const WarmUpRequests& requests, const gl::Framebuffer* screen);
  void WarmUpCamera(const Camera& camera, std::span<const Material* const> materials, const Light* sun,
                    const PostProcessVolume* volume, gl::Framebuffer& picture, gl::Framebuffer& texture,
                    const gl::Framebuffer* screen);

  gl::Context& context_;
  DrawList list_;
  SurfacePainter surfaces_;
  SkyPainter sky_;
  Compositor compositor_;
  std::deque<gl::Framebuffer> pictures_;  ///< One for each camera.
  std::vector<Rect> covered_;             ///< Of the screen, by the overlay of this frame.
  std::vector<Rect> shown_;               ///< Of the camera being drawn, what the overlay leaves to be seen.
  std::optional<DebugGui> debugGui_;
};

}  // namespace orvessa
