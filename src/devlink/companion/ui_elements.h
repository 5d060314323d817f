#pragma once

#include <vector>

#include "platform/core/notification.h"
#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"

namespace orvessa {
class Button;
class Graphic;
class Image;
class InputField;
class SceneObject;
class Slider;
class Text;
}  // namespace orvessa

namespace orvessa::devlink {

class CompanionAppMenuController;

/// The companion's one palette.
struct ColorViewData {
  static constexpr Color ActiveFontColor{0.95f, 0.95f, 0.95f, 1};
  static constexpr Color InactiveFontColor{0.95f, 0.95f, 0.95f, 0.4f};
  static constexpr Color ActiveButtonColor{0.95f, 0.95f, 0.95f, 0.17f};
  static constexpr Color InactiveButtonColor{0.14f, 0.14f, 0.14f, 0.17f};
};

/// A background and a text that fade together.
class UIElements : public Component {
 public:
  Ref<Text> text;
  Ref<Image> background;

  Ref<Image> Background() const { return background; }
  Ref<Text> Text_() const { return text; }

  /// Fades the background and the text between these alphas, unless the object is inactive.
  virtual void SetUIElements(float minImageValue, float maxImageValue, float minTextIconValue, float maxTextIconValue);

  /// The colour with its alpha at this point of a fade.
  static Color GetInterpolatedColor(float minValue, float maxValue, Color current, float elapsedTime,
                                    float animationDuration);

 protected:
  void SetUIElement(Ref<Graphic> graphic, float minValue, float maxValue);
  /// Ends on `maxValue` itself, however long the frames.
  Routine InterpolateTransparency(Ref<Graphic> graphic, float minValue, float maxValue, float animationDuration);

  float animationDuration_ = 0.25f;
};

/// A button that toggles between an active and an inactive look.
class ButtonElements : public UIElements {
 public:
  Ref<Button> button;
  Ref<Image> icon;

  Ref<Button> Button_() const { return button; }
  Ref<Image> Icon() const { return icon; }
  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);

  void SetUIElements(float minImageValue, float maxImageValue, float minTextIconValue, float maxTextIconValue) override;
  void UpdateUI();
  void SetColors(Color buttonColor, Color elementColor);

 protected:
  void OnCreate() override { OnAwake(); }
  virtual void OnAwake();

  bool isOn_ = false;
  Subscription click_;
};

/// Shows its hint while the pointer is over the button.
class ButtonElementsWithHint : public ButtonElements {
 public:
  bool hasHint = true;
  Ref<SceneObject> hint;

 private:
  void OnFirstFrame() override;
};

/// A text field that looks active while it holds text.
class InputFieldElements : public UIElements {
 public:
  Ref<InputField> inputField;

  Ref<InputField> InputField_() const { return inputField; }

 private:
  void OnFirstFrame() override;
  void Repaint();

  Subscription changed_, ended_;
};

/// A loading bar.
class SliderElements : public UIElements {
 public:
  Ref<Slider> slider;
  Ref<Image> fillAreaImage;

  Ref<Slider> Slider_() const { return slider; }
  /// The bar's closing fade.
  void SetUIElements();
  using UIElements::SetUIElements;
};

/// The menu's connection form: host, port and camera, shown and hidden by its settings button.
class ConnectionSettingsView : public Component {
 public:
  /// Whether both the host and the port hold text.
  Notification<bool> IsPortAndIpFilled;

  Ref<UIElements> formUIElement;
  Ref<ButtonElements> connectionSettingsButtonElements;
  Ref<InputFieldElements> ipAddressInputFieldElements;
  Ref<ButtonElements> frontCameraToggleElements;
  Ref<InputFieldElements> portInputFieldElements;

  void SetDropdown(bool isActive);
  void CheckFields();

 private:
  void OnFirstFrame() override;

  std::vector<Ref<SceneObject>> buttons_;
  std::vector<Subscription> subscriptions_;
};

/// The connect button: clickable only while the form is filled, and it connects rather than toggles.
class ConnectServerButton : public ButtonElements {
 public:
  Ref<CompanionAppMenuController> companionAppMenuController;
  Ref<ConnectionSettingsView> connectionSettingsView;

  void UpdateButton(bool filled);

 protected:
  void OnAwake() override;

 private:
  Subscription filled_;
};

/// Fills the splash's bar, then opens the next scene.
class SplashScreenView : public Component {
 public:
  static constexpr float MaxSliderValueTolerance = 0.01f;
  static constexpr float WaitingTime = 0.01f;
  static constexpr float SliderValuePerSecond = 0.4f;

  /// Once full it opens the scene that follows its own in the build's order.
  Ref<SliderElements> sliderElements;

 private:
  void OnFrame() override;
  Routine Fill();
  Routine Close();

  float interpolationValue_ = 0;
  bool isLoadingFinished_ = false;
  bool filling_ = false;
};

}  // namespace orvessa::devlink
