/*
 * Small components that keep one control's look or state in line with another's. The two colour
 * changers share Paint and differ in how they learn of a change: one listens to its toggle, the
 * other asks its control in every frame. The proxy passes a button's clicks on to a toggle.
 */
#pragma once

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/controls/toggle.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::screens {

/// A label and an image, both optional, that take one colour.
class TextColorChanger : public Component {
 public:
  Ref<Text> textColorSelector;
  Ref<Image> img;

 protected:
  void Paint(Color color) {
    if (textColorSelector) textColorSelector->color = color;
    if (img) img->color = color;
  }
};

class ToggleableTextColorChanger final : public TextColorChanger {
 public:
  Ref<Toggle> toggle;
  Color isToggled, isNotToggled;

 private:
  // The event reports later changes only, so the present state is painted at each enabling, which
  // also catches up with changes made while this was disabled.
  void OnEnable() override {
    const auto show = [this](bool on) { Paint(on ? isToggled : isNotToggled); };
    show(toggle->IsOn());
    KeepWhileEnabled(toggle->onValueChanged.Add(show));
  }
};

class InteractableTextColorChanger final : public TextColorChanger {
 public:
  Ref<Selectable> selectableComponent;
  Color interactable, notInteractable;

 private:
  void OnFrame() override { Paint(selectableComponent->IsInteractable() ? interactable : notInteractable); }
};

/// Flips a toggle at each click of a button.
class ButtonToToggleProxy final : public Component {
 public:
  Ref<Button> btn;
  Ref<Toggle> toggle;

 private:
  void OnCreate() override {
    // With either control missing there is nothing to connect, so the component switches itself
    // off.
    if (!btn || !toggle) return SetEnabled(false);
    Keep(btn->onClick.Add([this] { toggle->SetOn(!toggle->IsOn()); }));
  }
};

/// Ties a slider to its label.
class SliderTMPController final : public Component {
 public:
  Ref<Text> label;
  Ref<Slider> slider;
};

}  // namespace orvessa::screens
