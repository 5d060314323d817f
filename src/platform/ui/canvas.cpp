/*
 * Keeps an outermost canvas on the screen at a scale derived from its reference resolution.
 * OnEnable registers the canvas with the UI system and fits it at once if no other canvas lies
 * above it. FitToScreen sets the size in canvas units first, then cancels the scale inherited from
 * its parents.
 */
#include "platform/ui/canvas.h"

#include "platform/device/device.h"
#include "platform/ui/ui_system.h"

namespace orvessa {

bool Canvas::IsOutermost() const {
  const SceneObject* parent = Object().Parent();
  return !parent || !parent->FindInParents<Canvas>(Inactive::Include);
}

void Canvas::FitToScreen() {
  // At least one pixel each way, so the divisions by the scale stay finite.
  const Vector2 screen = Max(Device::ScreenSize().ToFloat(), Vector2::One());
  Vector2 reference = referenceResolution;
  if (Device::IsLandscape() == (reference.x < reference.y)) std::swap(reference.x, reference.y);
  // A 1080 x 2400 screen with a 1080 x 1920 reference gives min(1, 1.25) = 1.
  const float scale = reference.x > 0 && reference.y > 0 ? std::min(screen.x / reference.x, screen.y / reference.y) : 1;

  RectTransform& rect = RectOf(*this);
  if (rect.Size() != screen / scale) {
    rect.DriveLength(Axis::Horizontal, screen.x / scale);
    rect.DriveLength(Axis::Vertical, screen.y / scale);
  }

  // Whatever it hangs under, such as a level's root, the canvas lies on the screen.
  SceneObject& object = Object();
  const Vector3 position = Vector3::From(Scale(screen, rect.Pivot()));
  if (Distance(object.Position(), position) < 0.01f && Approximately(ScaleFactor(), scale) &&
      Angle(object.Rotation(), {}) < 0.01f)
    return;
  const Vector3 inherited = object.Parent() ? object.Parent()->LossyScale() : Vector3::One();
  const auto undo = [scale](float factor) { return factor == 0 ? 0 : scale / factor; };
  object.SetLocalScale({undo(inherited.x), undo(inherited.y), undo(inherited.z)}).SetRotation({}).SetPosition(position);
}

void Canvas::OnEnable() {
  RectOf(*this);
  UiSystem::Get().AddCanvas(*this);
  if (IsOutermost()) FitToScreen();
}

}  // namespace orvessa
