/*
 * Binds the tween templates to UI components, by getter and setter where a change has to trigger
 * work, and by plain member where the value is simply stored. The rectangle tweens go through the
 * setters of RectTransform, which place the rectangle and its children anew.
 */
#include "platform/ui/ui_tweens.h"

namespace orvessa {
namespace {

// Axis 0 is x and 1 is y.
Tween TweenAnchoredAxis(RectTransform& rect, int axis, float end, float seconds) {
  return TweenPropertyAxis(rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, axis, end,
                           seconds);
}

}  // namespace

Tween TweenAlpha(Graphic& graphic, float end, float seconds) {
  return TweenProperty(graphic, &Graphic::Alpha, &Graphic::SetAlpha, end, seconds);
}
Tween TweenAlpha(CanvasGroup& group, float end, float seconds) {
  // A plain member is enough, as the walk reads the group's alpha afresh each time.
  return TweenMember(group, &CanvasGroup::alpha, end, seconds);
}
Tween TweenColor(Graphic& graphic, Color end, float seconds) {
  return TweenMember(graphic, &Graphic::color, end, seconds);
}
Tween TweenFill(Image& image, float end, float seconds) {
  return TweenProperty(image, &Image::FillAmount, &Image::SetFillAmount, end, seconds);
}
Tween TweenAnchoredPosition(RectTransform& rect, Vector2 end, float seconds) {
  return TweenProperty(rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, end, seconds);
}
Tween TweenAnchoredX(RectTransform& rect, float end, float seconds) { return TweenAnchoredAxis(rect, 0, end, seconds); }
Tween TweenAnchoredY(RectTransform& rect, float end, float seconds) { return TweenAnchoredAxis(rect, 1, end, seconds); }
Tween TweenSizeDelta(RectTransform& rect, Vector2 end, float seconds) {
  return TweenProperty(rect, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta, end, seconds);
}
// The anchored position holds while the pivot changes, so the rectangle itself shifts: with both
// anchors on one point and a width of 100, going from pivot 0 to 1 moves it 100 to the left.
Tween TweenPivot(RectTransform& rect, Vector2 end, float seconds) {
  return TweenProperty(rect, &RectTransform::Pivot, &RectTransform::SetPivot, end, seconds);
}

}  // namespace orvessa
