#include "level/ui/widgets/ui_anchors.h"

namespace orvessa::level {

void AnchorToOtherUI::OnFrame() {
  const Vector2 toCorner = Scale(other->SizeDelta(), Vector2::One() - other->Pivot());
  RectOf(*this).SetAnchoredPosition(other->AnchoredPosition() + Scale(toCorner, other->Object().LocalScale().XY()) +
                                    offset);
}

void AttachUITo3dObject::OnFrame() {
  if (!uiElement) return;
  const Vector2 pixels = camera->WorldToScreenPoint(trackedObject->Position()).XY() - camera->PixelRect().Size() / 2;
  // Canvases are laid out for a reference resolution, so their unit is not the pixel.
  const RectTransform* parent = uiElement->ParentRect();
  const float parentPixels = parent ? parent->ScreenRect().width : 0;
  uiElement->SetAnchoredPosition(pixels * (parentPixels > 0 ? parent->Width() / parentPixels : 1) + offset);
}

}  // namespace orvessa::level
