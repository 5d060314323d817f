#pragma once

#include <optional>

#include "platform/render/gl/program.h"
#include "platform/render/lighting/sky.h"
#include "platform/render/mesh.h"
#include "platform/render/pipeline/scene_view.h"

namespace orvessa {

/// Draws the environment's sky behind whatever the target's depth buffer holds.
/// The sky is baked into coloured triangles, so that its pixels cost next to nothing.
class SkyPainter {
 public:
  explicit SkyPainter(gl::Context& context);

  /// Leaves the target's alpha as it is.
  void Draw(const Sky& sky, const SceneView& view);

 private:
  void DrawLayer(const Mesh& layer, const Matrix4x4& toClip, float opacity);

  gl::Context& context_;
  gl::Program program_;
  std::optional<Sky> baked_;
  Mesh dome_, ornaments_, sunDisc_, sunHalo_, sunRays_;
};

}  // namespace orvessa
