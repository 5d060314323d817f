/*
 * Keeps the enabled cameras in one shared list and turns points between the world, the viewport
 * and the screen. The viewport conversions do the geometry with the object's pose and the lens;
 * the screen ones only scale and shift by PixelRect, and a ray is built from two screen
 * conversions. Both directions use the same HalfHeightAt and Aspect, so a change to one must be
 * mirrored in the other.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/device/device.h"
#include "platform/render/render_texture.h"
#include "platform/scene/enabled_list.h"

namespace orvessa {

void Camera::OnEnable() { EnabledList<Camera>().push_back(this); }
void Camera::OnDisable() { std::erase(EnabledList<Camera>(), this); }

Ref<Camera> Camera::Main() {
  Camera* main = nullptr;
  for (Camera* camera : EnabledList<Camera>()) {
    // The list is in order of enabling, so `<=` lets a later camera replace an equal one.
    if (!camera->targetTexture && (!main || camera->depth <= main->depth)) main = camera;
  }
  return main;
}

std::vector<Ref<Camera>> Camera::All() {
  std::vector<Ref<Camera>> cameras(EnabledList<Camera>().begin(), EnabledList<Camera>().end());
  // Textures come first, since the screen may show them.
  std::ranges::stable_sort(cameras, {}, [](const Ref<Camera>& c) { return std::pair(!c->targetTexture, c->depth); });
  return cameras;
}

Rect Camera::PixelRect() const {
  if (targetTexture) return Rect::FromMinMax({}, Vector2Int{targetTexture->Width(), targetTexture->Height()}.ToFloat());
  const Vector2 screen = Device::ScreenSize().ToFloat();
  return Rect::FromMinMax(Scale(viewport.Min(), screen), Scale(viewport.Max(), screen));
}

float Camera::Aspect() const {
  const Rect pixels = PixelRect();
  return pixels.width > 0 && pixels.height > 0 ? pixels.width / pixels.height : 1;
}

Matrix4x4 Camera::ViewMatrix() const {
  // Undoes the camera's pose: the world is first moved to the camera, then turned against its
  // rotation.
  return Matrix4x4::Rotate(Object().Rotation().Inverse()) * Matrix4x4::Translate(-Object().Position());
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Vector3 seen = Object().InverseTransformDirection(world - Object().Position());
  const float height = 2 * lens.HalfHeightAt(seen.z);
  // A perspective view has no height at distance 0, so there is nothing to divide by.
  if (height == 0) return {0, 0, seen.z};
  return {0.5f + seen.x / (height * Aspect()), 0.5f + seen.y / height, seen.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 point) const {
  const float height = 2 * lens.HalfHeightAt(point.z);
  const Vector3 seen{(point.x - 0.5f) * height * Aspect(), (point.y - 0.5f) * height, point.z};
  return Object().Position() + Object().TransformDirection(seen);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 point = WorldToViewportPoint(world);
  const Rect pixels = PixelRect();
  return Vector3::From(pixels.Min() + Scale(point.XY(), pixels.Size()), point.z);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 point) const {
  const Rect pixels = PixelRect();
  return ViewportToWorldPoint({(point.x - pixels.x) / std::max(pixels.width, 1.0f),
                               (point.y - pixels.y) / std::max(pixels.height, 1.0f), point.z});
}

Ray Camera::ScreenPointToRay(Vector2 point) const {
  const Vector3 origin = ScreenToWorldPoint(Vector3::From(point, lens.nearClip));
  // A second point 100 m deeper gives the direction: fanning out in perspective, parallel to the
  // forward axis in an orthographic view.
  return {origin, (ScreenToWorldPoint(Vector3::From(point, lens.nearClip + 100)) - origin).Normalized()};
}

}  // namespace orvessa
