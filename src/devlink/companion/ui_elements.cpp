/*
 * Fades, recolours and wires up the companion's controls, its connection form and its splash
 * screen. Fades run as routines that change a graphic's alpha a little each frame, while the
 * toggle and input handlers set whole palette colours at once. The connection form watches its two
 * fields and announces through a notification whether both are filled, and the connect button sets
 * its interactable state from that. Opening or closing the form activates objects first and then
 * fades them, because a fade request on an inactive object is ignored. The splash fills its slider
 * step by step, fades it out once and loads the following scene.
 */
#include "devlink/companion/ui_elements.h"

#include "devlink/companion/companion_app_menu_controller.h"
#include "platform/core/time.h"
#include "platform/math/scalar.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/events/handlers.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::devlink {
namespace {

/// Shows an object while the pointer is over this one.
class HintTrigger final : public Component, public IPointerHandler {
 public:
  Ref<SceneObject> hint;

 private:
  void OnPointerEnter(const UiPointerEvent&) override {
    // Only enter and exit events change the hint, so until the first of them it keeps the active
    // state it already had.
    if (hint) hint->SetActive(true);
  }
  void OnPointerExit(const UiPointerEvent&) override {
    if (hint) hint->SetActive(false);
  }
};

void SetAlpha(Graphic& graphic, float alpha) { graphic.color = graphic.color.WithAlpha(alpha); }

}  // namespace

// UIElements.

Color UIElements::GetInterpolatedColor(float minValue, float maxValue, Color current, float elapsedTime,
                                       float animationDuration) {
  // Clamping keeps a late frame from overshooting. Fading from 0.3 to 0 over 0.25 s, the alpha at
  // 0.125 s is 0.3 - 0.3 * 0.5 = 0.15. The duration must not be zero; the loop in
  // InterpolateTransparency never gets here with one, as its condition fails at once.
  return current.WithAlpha(minValue + (maxValue - minValue) * Clamp01(elapsedTime / animationDuration));
}

void UIElements::SetUIElements(float minImageValue, float maxImageValue, float minTextIconValue,
                               float maxTextIconValue) {
  if (!Object().IsActive()) return;
  if (background) SetUIElement(background, minImageValue, maxImageValue);
  if (text) SetUIElement(text, minTextIconValue, maxTextIconValue);
}

void UIElements::SetUIElement(Ref<Graphic> graphic, float minValue, float maxValue) {
  StartRoutine(InterpolateTransparency(std::move(graphic), minValue, maxValue, animationDuration_));
}

Routine UIElements::InterpolateTransparency(Ref<Graphic> graphic, float minValue, float maxValue,
                                            float animationDuration) {
  for (float elapsed = 0; elapsed < animationDuration; elapsed += Time::Delta()) {
    // The routine is suspended between frames, so the reference is tested again on each pass
    // before it is used.
    if (!graphic) co_return;
    // Red, green and blue are read afresh every frame, so a palette change in the middle of a fade
    // keeps its hue and only its alpha is overwritten.
    graphic->color = GetInterpolatedColor(minValue, maxValue, graphic->color, elapsed, animationDuration);
    co_await NextFrame();
  }
  if (graphic) SetAlpha(*graphic, maxValue);
}

// ButtonElements.

void ButtonElements::OnAwake() {
  if (!button) return;
  click_ = button->onClick.Add([this] {
    // The state flips before the repaint, since UpdateUI picks the colours from isOn_.
    isOn_ = !isOn_;
    UpdateUI();
  });
}

void ButtonElements::SetIsOn(bool on) {
  isOn_ = on;
  UpdateUI();
}

void ButtonElements::SetUIElements(float minImageValue, float maxImageValue, float minTextIconValue,
                                   float maxTextIconValue) {
  // The base class makes the same check but returns silently, so without this one the icon would
  // still start a fade on an inactive object.
  if (!Object().IsActive()) return;
  UIElements::SetUIElements(minImageValue, maxImageValue, minTextIconValue, maxTextIconValue);
  if (icon) SetUIElement(icon, minTextIconValue, maxTextIconValue);
}

void ButtonElements::UpdateUI() {
  if (isOn_) {
    SetColors(ColorViewData::ActiveButtonColor, ColorViewData::ActiveFontColor);
  } else {
    SetColors(ColorViewData::InactiveButtonColor, ColorViewData::InactiveFontColor);
  }
}

void ButtonElements::SetColors(Color buttonColor, Color elementColor) {
  // The whole colour is replaced, alpha included, so this also overrides whatever alpha an earlier
  // fade left behind.
  if (background) background->color = buttonColor;
  if (text) text->color = elementColor;
  if (icon) icon->color = elementColor;
}

void ButtonElementsWithHint::OnFirstFrame() {
  if (!hasHint || !hint || !button) return;
  // The trigger goes on the button's own object, because that is where the pointer events are
  // wanted, and not on the hint it shows.
  button->Object().Add<HintTrigger>().hint = hint;
}

// InputFieldElements.

void InputFieldElements::OnFirstFrame() {
  // Paints once before subscribing, so that a field that starts with text looks active without
  // waiting for an edit.
  Repaint();
  if (!inputField) return;
  changed_ = inputField->onValueChanged.Add([this](const std::string&) { Repaint(); });
  ended_ = inputField->onEndEdit.Add([this](const std::string&) { Repaint(); });
}

void InputFieldElements::Repaint() {
  if (!inputField) return;
  const bool empty = inputField->GetText().empty();
  if (background) background->color = empty ? ColorViewData::InactiveButtonColor : ColorViewData::ActiveButtonColor;
  if (inputField->placeholder) {
    inputField->placeholder->color = empty ? ColorViewData::InactiveFontColor : ColorViewData::ActiveFontColor;
  }
}

// SliderElements.

void SliderElements::SetUIElements() {
  // Names the base version to reach the four-value fade. The background goes from 0.3 to 0, and
  // the text, with 0 at both ends, is invisible from the first step.
  UIElements::SetUIElements(0.3f, 0, 0, 0);
  if (fillAreaImage && Object().IsActive()) SetUIElement(fillAreaImage, 0.9f, 0);
}

// ConnectionSettingsView.

void ConnectionSettingsView::OnFirstFrame() {
  // Announces the starting state, so that a listener subscribed at creation, as
  // ConnectServerButton is, learns it before anyone types.
  CheckFields();
  if (ipAddressInputFieldElements && ipAddressInputFieldElements->inputField) {
    subscriptions_.push_back(
        ipAddressInputFieldElements->inputField->onValueChanged.Add([this](const std::string&) { CheckFields(); }));
    buttons_.emplace_back(ipAddressInputFieldElements->Object());
  }
  if (portInputFieldElements && portInputFieldElements->inputField) {
    subscriptions_.push_back(
        portInputFieldElements->inputField->onValueChanged.Add([this](const std::string&) { CheckFields(); }));
    if (frontCameraToggleElements) buttons_.emplace_back(frontCameraToggleElements->Object());
    buttons_.emplace_back(portInputFieldElements->Object());
  }
  if (connectionSettingsButtonElements && connectionSettingsButtonElements->button) {
    // Reads IsOn() after the click, so the handler that ButtonElements::OnAwake added must already
    // have flipped the state when this one runs.
    subscriptions_.push_back(connectionSettingsButtonElements->button->onClick.Add(
        [this] { SetDropdown(connectionSettingsButtonElements->IsOn()); }));
  }
}

void ConnectionSettingsView::CheckFields() {
  const auto filled = [](const Ref<InputFieldElements>& field) {
    // A missing element or a missing input field counts as not filled, which keeps the
    // notification at false.
    return field && field->inputField && !field->inputField->GetText().empty();
  };
  IsPortAndIpFilled.Notify(filled(portInputFieldElements) && filled(ipAddressInputFieldElements));
}

void ConnectionSettingsView::SetDropdown(bool isActive) {
  // Must come before the fades below when opening, because SetUIElements does nothing on an
  // inactive object.
  for (const auto& object : buttons_) {
    if (object) object->SetActive(isActive);
  }
  // One text alpha serves all four elements: 1 while the front camera toggle is on, otherwise 0.4.
  // With the toggle off, opening therefore fades texts from 0 to 0.4 and backgrounds from 0 to
  // 0.17.
  const float text = frontCameraToggleElements && frontCameraToggleElements->IsOn()
                         ? ColorViewData::ActiveFontColor.a
                         : ColorViewData::InactiveFontColor.a;
  const float ground = ColorViewData::InactiveButtonColor.a;
  if (connectionSettingsButtonElements && formUIElement) {
    SceneObject& settings = connectionSettingsButtonElements->Object();
    // While open, the settings button is the form's first child. Closing moves it up beside the
    // form, or leaves it where it is if the form has no parent.
    if (isActive) {
      settings.SetParent(&formUIElement->Object());
      settings.SetSiblingIndex(0);
    } else if (formUIElement->Object().Parent()) {
      settings.SetParent(formUIElement->Object().Parent());
    }
  }
  // Held as base pointers so that the virtual call picks each type's own fade; the camera toggle
  // thereby fades its icon too.
  const std::vector<UIElements*> elements = {formUIElement.Get(), frontCameraToggleElements.Get(),
                                             ipAddressInputFieldElements.Get(), portInputFieldElements.Get()};
  for (UIElements* element : elements) {
    if (!element) continue;
    if (isActive) {
      element->SetUIElements(0, ground, 0, text);
    } else {
      element->SetUIElements(ground, 0, text, 0);
    }
  }
}

// ConnectServerButton.

void ConnectServerButton::OnAwake() {
  // ButtonElements::OnAwake is deliberately not called: its handler would flip isOn_ and recolour
  // the button on each click.
  if (button) {
    click_ = button->onClick.Add([this] {
      if (companionAppMenuController) companionAppMenuController->LoadCompanionApp();
    });
  }
  if (connectionSettingsView) {
    filled_ = connectionSettingsView->IsPortAndIpFilled.Add([this](bool filled) { UpdateButton(filled); });
  }
}

void ConnectServerButton::UpdateButton(bool filled) {
  if (button) button->SetInteractable(filled);
}

// SplashScreenView.

void SplashScreenView::OnFrame() {
  if (!sliderElements || !sliderElements->slider) return;
  const Slider& slider = *sliderElements->slider;
  // The flag lets the closing sequence start only once, though the bar stays full on later frames.
  // With a maximum of 1, it starts when the value passes 0.99.
  if (slider.MaxValue() - slider.Value() < MaxSliderValueTolerance && !isLoadingFinished_) {
    isLoadingFinished_ = true;
    sliderElements->SetUIElements();
    StartRoutine(Close());
  } else {
    StartRoutine(Fill());
  }
}

Routine SplashScreenView::Fill() {
  for (;;) {
    if (!sliderElements || !sliderElements->slider) co_return;
    Slider& slider = *sliderElements->slider;
    if (slider.MaxValue() - slider.Value() <= MaxSliderValueTolerance) co_return;
    co_await Seconds(WaitingTime);
    slider.SetValue(slider.Value() + slider.MinValue() +
                    (slider.MaxValue() - slider.MinValue()) * Clamp01(interpolationValue_));
    // Sets the fraction of the range that the next step adds. A frame of 0.02 s gives 0.02 * 0.4 =
    // 0.008, so on a slider from 0 to 1 that step adds 0.008.
    interpolationValue_ = Time::Delta() * SliderValuePerSecond;
  }
}

Routine SplashScreenView::Close() {
  // Longer than the default fade of 0.25 s, so the bar has time to disappear before the scene
  // changes.
  co_await Seconds(0.5);
  SceneLoader::Load(SceneLoader::BuildIndexOf(SceneLoader::CurrentName()) + 1);
}

}  // namespace orvessa::devlink
