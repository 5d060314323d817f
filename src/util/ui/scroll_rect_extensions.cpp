/*
 * Works out where a scroll view must stand to show an item in its middle, and animates it there.
 * Both glides start from CenterInContent, which gives the item's centre in the content's own
 * coordinates. Their goal is computed once, when the tween is made, so later layout changes do not
 * move it.
 */
#include "util/ui/scroll_rect_extensions.h"

#include "platform/animation/tween/tweens.h"
#include "platform/ui/ui.h"

namespace orvessa::util::ScrollRectExtensions {
namespace {

Vector2 CenterInContent(const ScrollView& scrollView, const RectTransform& item) {
  // Rows added or resized in this frame have their final rectangles only after the layout has run.
  Ui::UpdateLayouts();
  const Vector3 center = item.Object().TransformPoint(Vector3::From(item.LocalRect().Center()));
  return scrollView.content->Object().InverseTransformPoint(center).XY();
}

}  // namespace

Vector2 GetScrollPosition(const ScrollView& scrollView, const RectTransform& item) {
  const Vector2 center = CenterInContent(scrollView, item);
  const RectTransform& content = *scrollView.content;
  const Vector2 scale = content.Object().LocalScale().XY();
  // Scaled, so that content distances can be compared with the viewport's size.
  const Vector2 fromStart = Scale(center - content.LocalRect().Min(), scale);
  const Vector2 size = Scale(content.Size(), scale), viewport = scrollView.Viewport().Size();

  Vector2 position = scrollView.NormalizedPosition();
  for (const int axis : {0, 1}) {
    // Content no larger than the viewport is skipped, which also keeps the divisor below above
    // zero.
    if (!(axis == 0 ? scrollView.horizontal : scrollView.vertical) || size[axis] <= viewport[axis]) continue;
    // With content of 1000 and a viewport of 200, a centre at 400 gives (400 - 100) / 800 = 0.375;
    // one at 50 would give less than 0 and is held at the start.
    position[axis] = Clamp01((fromStart[axis] - 0.5f * viewport[axis]) / (size[axis] - viewport[axis]));
  }
  return position;
}

Tween ScrollToItem(ScrollView& scrollView, const RectTransform& item, float animationDuration, Ease animationEase) {
  return TweenProperty(scrollView, &ScrollView::NormalizedPosition, &ScrollView::SetNormalizedPosition,
                       GetScrollPosition(scrollView, item), animationDuration)
      .WithEase(animationEase);
}

Tween ScrollToElementCenteredInHorizontal(ScrollView& scrollView, const RectTransform& element, float animationDuration,
                                          Ease animationEase) {
  return TweenProperty(*scrollView.content, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition,
                       -CenterInContent(scrollView, element), animationDuration)
      .WithEase(animationEase);
}

}  // namespace orvessa::util::ScrollRectExtensions
