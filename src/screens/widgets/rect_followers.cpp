/*
 * Fits rectangles to other rectangles: framing a group, standing beside one, or taking the
 * parent's width up to a limit. For the first two, world positions are converted into the space of
 * the target's parent, because that is where the target's local position is set. Both can follow
 * in every frame, while the width is set at enabling, in the first frame and whenever
 * OnParentLayoutChanged is called.
 */
#include "screens/widgets/rect_followers.h"

#include <algorithm>

#include "platform/ui/canvas.h"
#include "platform/ui/ui.h"

namespace orvessa::screens {

void MultipleRectCoverPosition::SetRects(Ref<RectTransform> target, std::vector<Ref<RectTransform>> destinations,
                                         bool trackDestinationMovement) {
  if (!target || destinations.empty() || std::ranges::any_of(destinations, [](const auto& rect) { return !rect; })) {
    Log::Warn("SetRects failed!");
    return;
  }
  targetRect = target;
  destToCoversRects = std::move(destinations);
  autoUpdate = trackDestinationMovement;
  UpdateUI();
}

void MultipleRectCoverPosition::UpdateUI() {
  // With nothing left to frame, following stops until SetRects or a caller turns it on again.
  if (destToCoversRects.empty()) {
    autoUpdate = false;
    return;
  }
  // Rectangles that no longer exist are dropped, and this pass ends there; the next call frames
  // those that remain.
  if (std::erase_if(destToCoversRects, [](const auto& rect) { return !rect; }) > 0) return;
  if (!targetRect->Object().FindInParents<Canvas>(Inactive::Include)) {
    Log::Warn("The target RectTransform is not under a Canvas.");
    // Also keeps the warning from repeating in every frame.
    autoUpdate = false;
    return;
  }
  const SceneObject& parent = *targetRect->Object().Parent();
  // Starting from the infinities, the first corner sets both bounds.
  Vector2 low{kInfinity, kInfinity}, high{-kInfinity, -kInfinity};
  for (const auto& rect : destToCoversRects) {
    for (const Vector3 corner : rect->WorldCorners()) {
      const Vector3 point = parent.InverseTransformPoint(corner);
      low = {std::min(low.x, point.x), std::min(low.y, point.y)};
      high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
  }
  const Vector2 size = high - low, pivot = targetRect->Pivot();
  targetRect->SetLength(Axis::Horizontal, size.x).SetLength(Axis::Vertical, size.y);
  // The local position is that of the pivot, not of a corner: bounds from 100 to 300 give 200 for
  // a pivot of 0.5, and 100 for a pivot of 0.
  targetRect->Object().SetLocalPosition({low.x + size.x * pivot.x, low.y + size.y * pivot.y, 0});
}

void SimpleHighlighter::HighlightRects(std::vector<Ref<RectTransform>> destToCoversRects) {
  highlighter->Object().SetActive(true);
  highlighterPositioner->SetRects(RectOf(*highlighter), std::move(destToCoversRects), true);
}

void ObjectPositioningController::PositionTargetRect() {
  if (!targetRect || !sourceRect) return;
  SceneObject& target = targetRect->Object();
  const Vector3 source = target.Parent()->InverseTransformPoint(sourceRect->Object().Position());
  // With centred pivots, heights of 40 and 60 and an offset of 10 put the centres 60 apart, which
  // leaves a gap of 10.
  const float distance = offset + (sourceRect->Height() + targetRect->Height()) / 2;
  // Starts from the present place, so an axis that is switched off keeps its coordinate.
  Vector3 place = target.LocalPosition();
  if (vertical) place.y = source.y + (source.y > 0 ? -distance : distance);
  if (horizontal) place.x = source.x;
  target.SetLocalPosition(place);
}

// At its first enabling, a parent that a layout sizes has no width yet.
void ResponsiveScreenHelper::OnFirstFrame() {
  // Still empty here means that the call at enabling found no parent and has logged it already.
  if (!parentRectTransform) return;
  Ui::UpdateLayouts();
  OnParentLayoutChanged();
}

void ResponsiveScreenHelper::OnParentLayoutChanged() {
  if (!parentRectTransform) parentRectTransform = RectOf(*this).ParentRect();
  if (!parentRectTransform) {
    Log::Error("Parent RectTransform is not assigned or not found in the parent hierarchy.");
    return;
  }
  // With the default limit, a parent 800 wide gives 564, and one 400 wide gives 400.
  RectOf(*this).SetLength(Axis::Horizontal, std::min(parentRectTransform->Width(), maxWidth));
}

}  // namespace orvessa::screens
