#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/render/gl/program.h"
#include "platform/render/lighting/sky.h"
#include "platform/render/mesh.h"
#include "platform/render/pipeline/scene_view.h"

namespace orvessa {

/// Triangles round the origin in pieces, each with the box round its corners, so that a view draws only the pieces
/// that it faces. A triangle's directions lie within its corners', so a piece whose box is out of view is too.
/// The sky is only ever seen from the origin: triangles that turn their back on it are left out.
class SkyLayer {
 public:
  struct Range {
    std::size_t firstIndex = 0;
    std::size_t indexCount = 0;
  };

  /// Adds a model that is drawn whole or not at all, after what the layer holds, in its own order.
  void AddWhole(const MeshData& model);
  /// Adds a model whose triangles may be drawn in any order, cut by the directions in which they lie.
  void AddInPieces(const MeshData& model);

  /// What a view from the origin sees of the layer, once the layer is turned by `place`.
  /// Neighbouring pieces are joined into one range.
  std::vector<Range> SeenBy(const SceneView& view, const Matrix4x4& place = Matrix4x4::Identity()) const;
  const Mesh& Geometry() const { return mesh_; }
  void Clear();

 private:
  struct Piece {
    Range range;
    Bounds bounds;
  };
  /// Adds the triangles of `model` that these indices name, and the vertices that they use.
  void AddPiece(const MeshData& model, std::span<const std::uint32_t> indices);

  Mesh mesh_;
  std::vector<Piece> pieces_;
};

/// Draws the environment's sky behind whatever the target's depth buffer holds.
/// The sky is baked into coloured triangles, so that its pixels cost next to nothing.
class SkyPainter {
 public:
  explicit SkyPainter(gl::Context& context);

  /// Leaves the target's alpha as it is.
  void Draw(const Sky& sky, const SceneView& view);

 private:
  void DrawLayer(const SkyLayer& layer, const Matrix4x4& toClip, std::span<const SkyLayer::Range> ranges,
                 float opacity);

  gl::Context& context_;
  gl::Program program_;
  std::optional<Sky> baked_;
  SkyLayer dome_, ornaments_, sunDisc_, sunHalo_, sunRays_;
};

}  // namespace orvessa
