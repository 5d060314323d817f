#pragma once

#include "platform/ui/controls/selectable.h"

namespace orvessa {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A number chosen along a track. With no handle and not interactable, it is a progress bar.
class Slider : public Selectable, public IDragHandler {
 public:
  Ref<RectTransform> fillRect;    ///< Anchored from its parent's start to the value.
  Ref<RectTransform> handleRect;  ///< Anchored at the value; its parent is the track that touches are measured on.
  SliderDirection direction = SliderDirection::LeftToRight;
  bool wholeNumbers = false;
  Notification<float> onValueChanged;
  Notification<> onReleased;  ///< The user let go.

  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  /// Brings the value into the range.
  void SetRange(float min, float max);
  float Value() const { return value_; }
  /// Clamped, and rounded for whole numbers; not-a-number is the minimum.
  void SetValue(float value);
  void SetValueSilently(float value);
  float NormalizedValue() const { return InverseLerp(min_, max_, value_); }
  void SetNormalizedValue(float fraction) { SetValue(Lerp(min_, max_, fraction)); }

  void OnPointerClick(const UiPointerEvent& event) override;
  /// Only drags along the track are taken, so that a list can be scrolled across its sliders.
  bool WantsDrag(const UiPointerEvent& event) override;
  void OnDrag(const UiPointerEvent& event) override;
  void OnEndDrag(const UiPointerEvent& event) override;

 private:
  void OnLateFrame() override { ShowValue(); }

  void ShowValue();
  int AxisIndex() const;
  bool IsReversed() const;

  float min_ = 0, max_ = 1, value_ = 0;
};

}  // namespace orvessa
