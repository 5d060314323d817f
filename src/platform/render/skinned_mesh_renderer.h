#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/matrix.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace orvessa {

/// Up to four bones that move a vertex, with weights that sum to 1.
struct BoneWeights {
  std::array<std::uint16_t, 4> bones{};
  std::array<float, 4> weights{1, 0, 0, 0};
};

/// How a mesh hangs from a skeleton: for each vertex its bones, and for each bone the matrix that takes the mesh's
/// space to the bone's space as they stood when the mesh was bound.
struct Skin {
  std::vector<BoneWeights> weights;
  std::vector<Matrix4x4> bindPoses;
};

/// Draws a mesh that bends with the objects of a skeleton, after its blend shapes have moved it. Bone i of the skin is
/// `bones[i]`; a missing bone leaves its vertices where they were bound.
class SkinnedMeshRenderer : public Renderer {
 public:
  SkinnedMeshRenderer();

  MeshPtr mesh;
  std::shared_ptr<const Skin> skin;
  std::vector<Ref<SceneObject>> bones;

  /// Weights run from 0 to 100. An index that the mesh does not have throws.
  float BlendShapeWeight(int index) const;
  void SetBlendShapeWeight(int index, float weight);
  int BlendShapeCount() const { return mesh ? static_cast<int>(mesh->Data().blendShapes.size()) : 0; }

  /// Binds `mesh` to `bones` as they stand now, with these weights.
  void Bind(std::vector<BoneWeights> weights);

  /// The mesh as drawn now, in the renderer's own space.
  const Mesh& Posed() const;

  Bounds WorldBounds() const override;
  void Submit(DrawList& list) override;

 private:
  std::vector<float> blendWeights_;
  mutable Mesh posed_;
  mutable std::int64_t posedFrame_ = -1;
  mutable bool posedStale_ = true;
};

/// Weights for vertices that follow the nearest of some bones: each bone is a segment from its object to a point, and
/// a vertex within `blend` metres of a bone's start shares itself with the bone's parent entry. `parents[i]` is -1 for
/// none. Positions are in the mesh's space.
struct BoneSegment {
  Vector3 start, end;
  int parent = -1;
};
std::vector<BoneWeights> WeightsByNearestBone(const MeshData& mesh, const std::vector<BoneSegment>& segments,
                                              float blend);

}  // namespace orvessa
