#pragma once

#include <vector>

#include "platform/core/notification.h"
#include "platform/math/geometry.h"
#include "platform/render/gl/context.h"

namespace orvessa {

class DebugGui;
class SceneObject;
struct ScenePass;

/// What an overlay draws on: the whole screen at full resolution, whatever the render scale.
///
/// The target is bound, with a viewport over all of it; it may lack depth and stencil buffers. Depth test,
/// scissor, culling and blending are off; the overlay may leave any state behind.
struct OverlayPass {
  gl::Context& gl;
  int width;
  int height;
};

/// Where other code joins the drawing of a frame, in this order. None is raised in a frame that is not drawn.
struct RenderHooks {
  static RenderHooks& Get();

  /// At the start of a frame that warms up a tree's drawing (pipeline/warm_up.h), for each tree: ready, or begin to
  /// ready, what the rest of its drawing will take.
  Notification<const SceneObject&> warmUp;
  /// Before the cameras: add the screen rectangles (pixels from the bottom left) that the overlay will paint over
  /// with opaque colour, so that the cameras need not shade them.
  Notification<std::vector<Rect>&> beforeCameras;
  /// For each camera, after its objects and before its post-processing (pipeline/scene_pass.h).
  Notification<const ScenePass&> afterScene;
  /// After all cameras: the UI.
  Notification<const OverlayPass&> overlay;
  /// Immediate-mode labels and panels, on top of everything (debug_gui.h).
  Notification<DebugGui&> debugGui;
};

}  // namespace orvessa
