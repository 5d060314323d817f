#include "platform/render/mesh_renderer.h"

#include "platform/render/pipeline/draw_list.h"

namespace orvessa {

MeshRenderer::MeshRenderer() : Renderer(materials::Matte()) {}

void MeshRenderer::CheckBlendShape(int index) const {
  if (!mesh) ThrowBadIndex(index, 0);
  At(mesh->Data().blendShapes, index);
}

// `weights_` stays empty until a weight is first changed, and may be shorter than the shapes of a
// mesh assigned later; what it lacks counts as 0.
float MeshRenderer::BlendShapeWeight(int index) const {
  CheckBlendShape(index);
  return index < std::ssize(weights_) ? weights_[index] : 0;
}

void MeshRenderer::SetBlendShapeWeight(int index, float weight) {
  // This call also checks the index and the mesh, on which the lines below rely. Setting an
  // untouched weight to 0 stops here and keeps the renderer on the shared mesh.
  if (weight == BlendShapeWeight(index)) return;
  weights_.resize(mesh->Data().blendShapes.size());
  weights_[index] = weight;
  morphedFrom_ = nullptr;
}

const Mesh& MeshRenderer::Shown() const {
  if (weights_.empty()) return *mesh;
  // `morphedFrom_` shares ownership of its mesh, so a new mesh cannot turn up at the same address
  // and pass for the old one.
  if (morphedFrom_ == mesh) return morphed_;
  const MeshData& rest = mesh->Data();
  MeshData& data = morphed_.Edit();
  // Starts again from the rest pose, so offsets do not pile up. At weight 50 an offset of 0.2
  // moves a vertex by 0.1.
  data = {rest.vertices, rest.indices, rest.subMeshStarts};
  for (std::size_t shape = 0; shape < std::min(weights_.size(), rest.blendShapes.size()); ++shape) {
    const auto& offsets = rest.blendShapes[shape].offsets;
    for (std::size_t i = 0; i < std::min(offsets.size(), data.vertices.size()); ++i) {
      data.vertices[i].position += offsets[i] * (weights_[shape] / 100);
    }
  }
  morphedFrom_ = mesh;
  return morphed_;
}

Bounds MeshRenderer::WorldBounds() const {
  return mesh ? Shown().LocalBounds().Transformed(Object().LocalToWorld()) : Bounds{Object().Position(), {}};
}

const Mesh& MeshRenderer::ShownIn(const SceneView& view) const {
  if (!simplerMesh || !weights_.empty()) return Shown();
  const Bounds bounds = WorldBounds();
  // The share of the view's height that the bounds' sphere spans.
  const float halfHeight = view.lens.HalfHeightAt(Distance(bounds.center, view.position));
  // Half sizes on both sides: a radius of 0.5 at the default 0.08 switches once the half height
  // exceeds 6.25.
  return bounds.extents.Length() < simplerBelow * halfHeight ? *simplerMesh : *mesh;
}

void MeshRenderer::Submit(DrawList& list) {
  if (!mesh) return;
  const Mesh& shown = ShownIn(list.View());
  for (int part = 0; part < shown.SubMeshCount(); ++part) {
    // Parts beyond the last material reuse it: three parts with two materials take 0, 1, 1.
    list.Add(shown, *SharedMaterial(std::min(part, MaterialCount() - 1)), Object().LocalToWorld(), tint, part);
  }
}

MeshRenderer& AddMesh(SceneObject& object, MeshPtr mesh, MaterialPtr material) {
  auto& renderer = object.Add<MeshRenderer>();
  renderer.mesh = std::move(mesh);
  renderer.SetMaterial(std::move(material));
  return renderer;
}

MeshRenderer& AddMeshChild(SceneObject& parent, std::string name, MeshPtr mesh, Vector3 position,
                           MaterialPtr material) {
  return AddMesh(parent.AddChild(std::move(name), position), std::move(mesh), std::move(material));
}

}  // namespace orvessa
