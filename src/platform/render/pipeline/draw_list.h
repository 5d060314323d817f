#pragma once

#include <optional>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/pipeline/scene_view.h"
#include "platform/scene/layers.h"

namespace orvessa {

/// What the GPU gets for each copy of a mesh.
struct Instance {
  Vector4 rows[3];  ///< Of the model matrix.
  Color tint;

  static Instance At(const Matrix4x4& model, Color tint = {});
};

/// One draw call: copies of a sub-mesh with one material.
struct Batch {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  int subMesh = 0;
  bool mirrored = false;
  bool withinShadowMap = false;
  std::size_t firstInstance = 0;
  int instanceCount = 0;
  float depth = 0;
};

/// Whether something in `caster`, within the shadow map, can shade a point that the view sees: the box, swept along
/// the light to the far side of the map, meets the view. It may answer true for a box whose shadow stays outside.
bool ShadowCanFallInView(const Bounds& caster, const SceneView& sunView, const SceneView& view);

/// One camera's frame: the renderers that it sees, culled, sorted and batched. It needs no GL context.
class DrawList {
 public:
  /// Asks the enabled renderers for their geometry. `sunView` is given when shadows are wanted.
  void Gather(const SceneView& view, LayerMask layers, const std::optional<SceneView>& sunView);

  /// For Renderer::Submit. The mesh and the material must last until the camera has been drawn.
  void Add(const Mesh& mesh, const Material& material, const Matrix4x4& model, Color tint, int subMesh = 0);
  const SceneView& View() const { return view_; }

  const std::vector<Instance>& Instances() const { return instances_; }
  const std::vector<Batch>& Opaque() const { return opaque_; }          ///< Roughly near to far.
  const std::vector<Batch>& SeeThrough() const { return seeThrough_; }  ///< By sorting order, then far to near.
  const std::vector<Batch>& ShadowCasters() const { return casters_; }

 private:
  struct Item {
    Batch batch;
    Instance instance;
    int order;
  };
  /// What is known of the renderer that is submitting.
  struct Source {
    bool seen = false;
    bool withinShadowMap = false;
    bool casts = false;
    int order = 0;
    float centreDepth = 0;
    float farDepth = 0;
  };

  /// Joins neighbours that can be one draw call.
  void MakeBatches(const std::vector<Item>& items, std::vector<Batch>& batches);

  SceneView view_;
  Source source_;
  std::vector<Item> opaqueItems_, seeThroughItems_, casterItems_;
  std::vector<Instance> instances_;
  std::vector<Batch> opaque_, seeThrough_, casters_;
};

}  // namespace orvessa
