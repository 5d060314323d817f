/*
 * Derives a view's clip matrix and its six bounding planes from one pose and lens, then culls
 * boxes against those planes.
 */
#include "platform/render/pipeline/scene_view.h"

#include "platform/scene/scene_object.h"

namespace orvessa {

SceneView::SceneView(Vector3 position, Quaternion rotation, const Lens& lens, float aspect)
    : position(position),
      rotation(rotation),
      forward(rotation * Vector3::Forward()),
      lens(lens),
      aspect(aspect),
      viewProjection(lens.Projection(aspect) * Matrix4x4::Rotate(rotation.Inverse()) *
                     Matrix4x4::Translate(-position)) {
  for (int side = 0; side < 4; ++side) {
    // Sides 0 and 1 are w + x and w - x, sides 2 and 3 the same with y.
    const Vector4 plane = viewProjection.Row(3) + viewProjection.Row(side / 2) * (side % 2 ? -1.0f : 1.0f);
    planes_[side] = {plane.XYZ(), plane.w};
  }
  // Not from the matrix, whose depth row has lost the far plane when that is very far.
  planes_[4] = {forward, -Dot(forward, position) - lens.nearClip};
  planes_[5] = {-forward, Dot(forward, position) + lens.farClip};
}

bool SceneView::Sees(const Bounds& bounds) const {
  for (const Plane& plane : planes_) {
    // The box's half-width along the normal: extents (1, 2, 3) and normal (0, -1, 0) give 2.
    const float reach = Dot(Max(plane.normal, -plane.normal), bounds.extents);
    // Written with `!` so that a NaN distance counts as outside.
    if (!(plane.SignedDistance(bounds.center) + reach >= 0)) return false;
  }
  return true;
}

Vector3 SceneView::DirectionToViewer(Vector3 point) const {
  // Orthographic sight lines are parallel, so the point does not matter.
  return lens.orthographic ? -forward : (position - point).Normalized();
}

Matrix4x4 SceneView::Facing(const SceneObject& object) const {
  return Matrix4x4::TRS(object.Position(), rotation, object.LossyScale());
}

}  // namespace orvessa
