#pragma once

#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::screens {

/// Colours a button by one of two states. Each of its three parts is optional.
class ToggleButtonController final : public Component {
 public:
  Ref<Image> buttonBackground, buttonImage;
  Ref<Text> buttonText;
  Color onColor, offColor;          ///< Of the background.
  Color onTintColor, offTintColor;  ///< Of the image and the text.
  Notification<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  void SetOn(bool on) {
    if (on != isOn_) ToggleState();
  }

  void ToggleState() {
    isOn_ = !isOn_;
    ApplyState(true);
  }

  void ApplyState(bool notify) {
    if (notify) onValueChanged.Notify(isOn_);
    if (buttonBackground) buttonBackground->color = isOn_ ? onColor : offColor;
    const Color tint = isOn_ ? onTintColor : offTintColor;
    if (buttonImage) buttonImage->color = tint;
    if (buttonText) buttonText->color = tint;
  }

 private:
  void OnCreate() override { ApplyState(false); }

  bool isOn_ = true;
};

}  // namespace orvessa::screens
