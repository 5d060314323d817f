#pragma once

#include <functional>

#include "platform/render/gl/framebuffer.h"
#include "platform/render/pipeline/scene_view.h"

namespace orvessa {

class Camera;

/// What a custom pass works with. A pass binds the target and sets the state that it needs, and may leave any behind.
struct ScenePass {
  gl::Context& gl;
  const Camera& camera;
  const SceneView& view;
  /// Its alpha belongs to the pipeline: leave it as it is.
  const gl::Framebuffer& picture;
  /// Draw into whatever target is bound: the camera's sky, and its opaque objects in black.
  std::function<void()> drawSky, drawSilhouettes;
};

}  // namespace orvessa
