/*
 * Draws a flat picture as one shared unit quad, scaled to `size` and placed either by its object
 * or facing the camera.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/render/meshes/shapes.h"
#include "platform/render/pipeline/draw_list.h"

namespace orvessa {

SpriteRenderer::SpriteRenderer() : Renderer(materials::Translucent()) {}

Bounds SpriteRenderer::WorldBounds() const {
  // A sprite that turns to the camera may reach half its diagonal in any direction: 3 x 4 gives
  // 2.5 on each axis.
  const Vector3 extents = facesCamera ? Vector3::One() * (size.Length() / 2) : Vector3::From(size / 2);
  return Bounds{{}, extents}.Transformed(Object().LocalToWorld());
}

void SpriteRenderer::Submit(DrawList& list) {
  const MeshPtr quad = SharedMesh("Sprite", [] { return shapes::Quad({1, 1}).Build(); });
  const Matrix4x4 place = facesCamera ? list.View().Facing(Object()) : Object().LocalToWorld();
  // The scale applies first, in the quad's own plane.
  list.Add(*quad, *SharedMaterial(), place * Matrix4x4::Scale(Vector3::From(size, 1)), tint);
}

SpriteRenderer& AddHalo(SceneObject& parent, Color color, float diameter) {
  auto& halo = parent.AddChild("Halo").Add<SpriteRenderer>();
  halo.SetMaterial(materials::Spark());
  halo.tint = color;
  halo.size = {diameter, diameter};
  halo.facesCamera = true;
  return halo;
}

}  // namespace orvessa
