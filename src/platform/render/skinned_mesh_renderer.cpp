/*
 * Poses a mesh on the CPU and hands the result to the draw list. Bind records how the mesh hangs
 * from its bones; Posed then starts from the rest mesh, adds the blend shapes and moves each
 * vertex by its bones. WorldBounds and Submit both go through Posed, which keeps its result for
 * the frame. WeightsByNearestBone stands apart and makes weights that can be given to Bind.
 */
#include "platform/render/skinned_mesh_renderer.h"

#include <limits>

#include "platform/core/errors.h"
#include "platform/core/time.h"
#include "platform/math/geometry.h"
#include "platform/render/pipeline/draw_list.h"

namespace orvessa {

SkinnedMeshRenderer::SkinnedMeshRenderer() : Renderer(materials::Matte()) {}

float SkinnedMeshRenderer::BlendShapeWeight(int index) const {
  if (!mesh) ThrowBadIndex(index, 0);
  // Called only for its range check. The stored weights may be fewer than the shapes, and those
  // not yet stored count as 0.
  At(mesh->Data().blendShapes, index);
  return index < std::ssize(blendWeights_) ? blendWeights_[index] : 0;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  // This read also checks the mesh and the index, so the lines below can rely on both. An
  // unchanged weight keeps the finished pose.
  if (weight == BlendShapeWeight(index)) return;
  blendWeights_.resize(mesh->Data().blendShapes.size());
  blendWeights_[index] = weight;
  posedStale_ = true;
}

void SkinnedMeshRenderer::Bind(std::vector<BoneWeights> weights) {
  if (!mesh || weights.size() != mesh->Data().vertices.size()) {
    throw std::invalid_argument("A skin needs one set of weights for each vertex of the mesh");
  }
  // A new skin is made rather than the old one changed, because other renderers may share the old
  // one.
  auto bound = std::make_shared<Skin>();
  bound->weights = std::move(weights);
  const Matrix4x4 meshToWorld = Object().LocalToWorld();
  for (const Ref<SceneObject>& bone : bones) {
    // With the mesh at the origin and a bone at x = 2, this takes the mesh point x = 3 to x = 1 in
    // the bone's space.
    bound->bindPoses.push_back(bone ? bone->LocalToWorld().Inverse() * meshToWorld : Matrix4x4::Identity());
  }
  // Checked before the skin is replaced, so a throw leaves the old one in use. Bones with zero
  // weight may have any index.
  for (const BoneWeights& vertex : bound->weights) {
    for (int k = 0; k < 4; ++k) {
      if (vertex.weights[k] != 0 && vertex.bones[k] >= bones.size()) ThrowBadIndex(vertex.bones[k], bones.size());
    }
  }
  skin = std::move(bound);
  posedStale_ = true;
}

const Mesh& SkinnedMeshRenderer::Posed() const {
  if (!mesh) return posed_;
  // Bones move without telling the renderer, so the pose lasts one frame at most. Bones moved
  // after the first call in a frame show in the next one, unless a new blend weight or Bind forces
  // a new pose.
  if (!posedStale_ && posedFrame_ == Time::FrameCount()) return posed_;
  const MeshData& rest = mesh->Data();
  MeshData& data = posed_.Edit();
  // Starting from the rest mesh keeps offsets from adding up from one frame to the next.
  data.vertices = rest.vertices;
  data.indices = rest.indices;
  data.subMeshStarts = rest.subMeshStarts;
  for (std::size_t shape = 0; shape < std::min(blendWeights_.size(), rest.blendShapes.size()); ++shape) {
    if (blendWeights_[shape] == 0) continue;
    const auto& offsets = rest.blendShapes[shape].offsets;
    for (std::size_t i = 0; i < std::min(offsets.size(), data.vertices.size()); ++i) {
      // Weights are percentages: at 50 a vertex moves by half its offset.
      data.vertices[i].position += offsets[i] * (blendWeights_[shape] / 100);
    }
  }
  // A skin bound to a mesh with another number of vertices is passed over, and the mesh shows with
  // its blend shapes only.
  if (skin && skin->weights.size() == data.vertices.size()) {
    // Each bone's matrix from the bound mesh to the mesh as it hangs now, in the renderer's space.
    const Matrix4x4 worldToMesh = Object().LocalToWorld().Inverse();
    std::vector<Matrix4x4> moves(bones.size(), Matrix4x4::Identity());
    for (std::size_t b = 0; b < bones.size() && b < skin->bindPoses.size(); ++b) {
      // Reads from right to left: bound mesh to bone, bone to world, world to renderer. If the
      // bone from x = 2 now stands at x = 5, the mesh point x = 3 goes to 1 and then to 6.
      if (bones[b]) moves[b] = worldToMesh * bones[b]->LocalToWorld() * skin->bindPoses[b];
    }
    for (std::size_t i = 0; i < data.vertices.size(); ++i) {
      const BoneWeights& influence = skin->weights[i];
      Vector3 position, normal;
      for (int k = 0; k < 4; ++k) {
        const float weight = influence.weights[k];
        // The list of bones is public and may have become shorter since Bind, so the index is
        // checked again.
        if (weight == 0 || influence.bones[k] >= moves.size()) continue;
        const Matrix4x4& move = moves[influence.bones[k]];
        position += move.MultiplyPoint3x4(data.vertices[i].position) * weight;
        normal += move.MultiplyVector(data.vertices[i].normal) * weight;
      }
      data.vertices[i].position = position;
      // A sum of turned normals is shorter than 1 where the bones disagree.
      data.vertices[i].normal = normal.Normalized();
    }
  }
  posedFrame_ = Time::FrameCount();
  posedStale_ = false;
  return posed_;
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
  return mesh ? Posed().LocalBounds().Transformed(Object().LocalToWorld()) : Bounds{Object().Position(), {}};
}

void SkinnedMeshRenderer::Submit(DrawList& list) {
  if (!mesh) return;
  const Mesh& shown = Posed();
  for (int part = 0; part < shown.SubMeshCount(); ++part) {
    // Parts beyond the last material share it: with two materials, parts 1, 2 and 3 all use index
    // 1.
    list.Add(shown, *SharedMaterial(std::min(part, MaterialCount() - 1)), Object().LocalToWorld(), tint, part);
  }
}

namespace {

/// The distance from a point to a segment, and how far along it the nearest point lies, 0..1.
std::pair<float, float> ToSegment(Vector3 p, Vector3 a, Vector3 b) {
  const Vector3 ab = b - a;
  const float lengthSquared = Dot(ab, ab);
  // A segment of almost no length counts as a point, which avoids dividing by zero.
  const float t = lengthSquared > 1e-12f ? Clamp01(Dot(p - a, ab) / lengthSquared) : 0;
  return {Distance(p, a + ab * t), t};
}

}  // namespace

std::vector<BoneWeights> WeightsByNearestBone(const MeshData& mesh, const std::vector<BoneSegment>& segments,
                                              float blend) {
  std::vector<BoneWeights> result(mesh.vertices.size());
  // Without segments, each vertex keeps the default of full weight on bone 0.
  if (segments.empty()) return result;
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vector3 p = mesh.vertices[i].position;
    std::size_t nearest = 0;
    float best = std::numeric_limits<float>::max();
    for (std::size_t s = 0; s < segments.size(); ++s) {
      const float distance = ToSegment(p, segments[s].start, segments[s].end).first;
      // On a tie the earlier segment wins, so the order of the segments matters at shared joints.
      if (distance < best) {
        best = distance;
        nearest = s;
      }
    }
    BoneWeights& weights = result[i];
    weights.bones[0] = static_cast<std::uint16_t>(nearest);
    // This also keeps the divisions by `blend` below from dividing by zero.
    if (blend <= 0) continue;
    // Near a joint the vertex shares itself with the bone on the other side: halfway at the joint itself, and all
    // its own `blend` metres from it, measured along the bone beyond the joint.
    const BoneSegment& bone = segments[nearest];
    float share = 0;
    int other = -1;
    if (bone.parent >= 0) {
      const float fromStart = ToSegment(p, bone.start, bone.end).second * Distance(bone.start, bone.end);
      if (fromStart < blend) {
        // With a blend of 0.2, a vertex 0.05 along the bone gives the parent 0.5 * (1 - 0.25) =
        // 0.375 and keeps 0.625.
        share = 0.5f * (1 - fromStart / blend);
        other = bone.parent;
      }
    }
    for (std::size_t c = 0; c < segments.size(); ++c) {
      const BoneSegment& child = segments[c];
      if (child.parent != static_cast<int>(nearest)) continue;
      const Vector3 direction = (child.end - child.start).Normalized();
      // How far the vertex lies short of the child's start, measured along the child; negative
      // once it is past the joint.
      const float before = -Dot(p - child.start, direction);
      // The distance check drops vertices that are level with the joint but far off to its side.
      if (before < 0 || before >= blend || Distance(p, child.start) > 2 * blend) continue;
      const float childShare = 0.5f * (1 - before / blend);
      // Only the neighbour with the largest share is kept, be it the parent or a child. A share is
      // at most 0.5, so the nearest bone never has the smaller part.
      if (childShare > share) {
        share = childShare;
        other = static_cast<int>(c);
      }
    }
    if (other >= 0) {
      weights.bones[1] = static_cast<std::uint16_t>(other);
      weights.weights = {1 - share, share, 0, 0};
    }
  }
  return result;
}

}  // namespace orvessa
