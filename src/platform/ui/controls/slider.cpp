/*
 * Turns a pointer position into a value, and the value into anchors for the fill and the handle. A
 * click and a drag both measure the pointer along the track. The anchors are refreshed each late
 * frame as well, so a direction or rectangle changed by code shows without a further call.
 */
#include "platform/ui/controls/slider.h"

namespace orvessa {

void Slider::SetRange(float min, float max) {
  min_ = min;
  max_ = max;
  SetValue(value_);
}

void Slider::SetValue(float value) {
  const float before = value_;
  SetValueSilently(value);
  if (value_ != before) onValueChanged.Notify(value_);
}

void Slider::SetValueSilently(float value) {
  // Not-a-number is unequal even to itself, so if it were stored, SetValue would see a change at
  // every call.
  value_ = std::isnan(value) ? min_ : Clamp(wholeNumbers ? Round(value) : value, min_, max_);
  ShowValue();
}

void Slider::OnPointerClick(const UiPointerEvent& event) {
  // A click acts as a drag of one step, so it sets the value and then reports the release.
  OnDrag(event);
  OnEndDrag(event);
}

bool Slider::WantsDrag(const UiPointerEvent& event) {
  return AcceptsInput() && IsMostlyHorizontal(event) == (AxisIndex() == 0);
}

void Slider::OnDrag(const UiPointerEvent& event) {
  const RectTransform* parent = handleRect ? handleRect->ParentRect() : nullptr;
  const RectTransform& track = parent ? *parent : RectOf(*this);
  const std::optional<Vector2> point = track.ScreenToLocal(event.position);
  if (!point || !AcceptsInput()) return;
  const int axis = AxisIndex();
  const float fraction = InverseLerp(track.LocalRect().Min()[axis], track.LocalRect().Max()[axis], (*point)[axis]);
  SetNormalizedValue(IsReversed() ? 1 - fraction : fraction);
}

void Slider::OnEndDrag(const UiPointerEvent&) {
  if (AcceptsInput()) onReleased.Notify();
}

void Slider::ShowValue() {
  const float at = IsReversed() ? 1 - NormalizedValue() : NormalizedValue();
  const auto anchor = [axis = AxisIndex()](const Ref<RectTransform>& rect, float from, float to) {
    if (!rect) return;
    Vector2 min = rect->AnchorMin(), max = rect->AnchorMax();
    min[axis] = from;
    max[axis] = to;
    // As this runs every frame, anchors that already fit are left untouched.
    if (min != rect->AnchorMin() || max != rect->AnchorMax()) rect->SetAnchors(min, max);
  };
  // In a reversed direction the fill grows from the far end: a normalised value of 0.3 puts the
  // handle at 0.7 and the fill from 0.7 to 1.
  anchor(fillRect, IsReversed() ? at : 0, IsReversed() ? 1 : at);
  anchor(handleRect, at, at);
}

int Slider::AxisIndex() const {
  return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}
bool Slider::IsReversed() const {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

}  // namespace orvessa
