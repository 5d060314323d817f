#pragma once

#include <string>

#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace orvessa {

struct SceneView;

/// Draws a mesh at its object's place, with the matte material unless another is set.
class MeshRenderer : public Renderer {
 public:
  MeshRenderer();

  MeshPtr mesh;
  /// A coarser version of `mesh`, drawn (and cast into shadows) wherever the renderer looks no taller than
  /// `simplerBelow` of the drawing view's height, since that small the two look the same. Not while blend shapes are
  /// set.
  MeshPtr simplerMesh;
  float simplerBelow = 0.08f;

  /// Weights run from 0 to 100. An index that the mesh does not have throws.
  float BlendShapeWeight(int index) const;
  void SetBlendShapeWeight(int index, float weight);

  Bounds WorldBounds() const override;
  void Submit(DrawList& list) override;

 private:
  void CheckBlendShape(int index) const;
  const Mesh& Shown() const;
  /// What a view of this renderer draws.
  const Mesh& ShownIn(const SceneView& view) const;

  std::vector<float> weights_;
  mutable Mesh morphed_;
  mutable MeshPtr morphedFrom_;  ///< Empty when `morphed_` is out of date.
};

/// Makes `object` show `mesh`; no material means the matte one.
MeshRenderer& AddMesh(SceneObject& object, MeshPtr mesh, MaterialPtr material = nullptr);
/// The same on a new child at a local position.
MeshRenderer& AddMeshChild(SceneObject& parent, std::string name, MeshPtr mesh, Vector3 position = {},
                           MaterialPtr material = nullptr);

}  // namespace orvessa
