#pragma once

#include "platform/core/number_text.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::level {

/// A slider with its value written beside it.
class SliderValueController : public Component {
 public:
  Ref<Slider> slider;  ///< The one on this object when empty.
  Ref<Text> sliderValueTMP;

  bool Interactable() const { return slider->IsInteractable(); }
  void SetInteractable(bool interactable) { slider->SetInteractable(interactable); }
  float Value() const { return slider->Value(); }
  void SetValue(float value) {
    slider->SetValue(value);
    SetSliderValue(Value());
  }
  /// Writes the label alone.
  void SetSliderValue(float value) { sliderValueTMP->SetText(NumberText(value)); }
  Notification<float>& OnValueChanged() { return slider->onValueChanged; }

 private:
  void OnCreate() override {
    if (!slider) slider = Object().Get<Slider>();
    Keep(OnValueChanged().Add([this](float value) { SetSliderValue(value); }));
  }
};

}  // namespace orvessa::level
