#pragma once

#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"

/// Components for the object of a `Button`.
namespace orvessa::util {

/// Fades chosen images and texts to the alpha of the button's disabled tint while it is not interactable.
/// Nothing is applied before the flag first changes.
class DisableButton : public Component {
 public:
  std::vector<Ref<Image>> updateImages;
  std::vector<Ref<Text>> updateTexts;

 private:
  void OnCreate() override;
  void OnFrame() override;

  Ref<Button> button_;
  bool lastState_ = true;
  float disableAlpha_ = 1;
};

/// Tells a short press from a long one. A press that becomes a drag scrolls the list around it and raises neither.
class ExtendedButton : public Component, public IPointerHandler {
 public:
  float holdDuration = 0.5f;    ///< Seconds.
  Notification<> onLongPress;   ///< While the pointer is still down.
  Notification<> onShortPress;  ///< Up to a tenth of a second after the release.

  void OnPointerDown(const UiPointerEvent& event) override;
  void OnPointerUp(const UiPointerEvent& event) override;

 private:
  void OnCreate() override { button_ = Object().Get<Button>(); }
  Routine WatchPress();

  Ref<Button> button_;
  int press_ = 0;  ///< Counts the presses, so that each routine watches its own.
  bool isPointerDown_ = false, isDrag_ = false;
};

/// Raises `onClick` after a series of clicks. Only the gap before the last one must be short.
class MultiClickHandler : public Component, public IPointerHandler {
 public:
  static constexpr float MaxClickDelay = 0.5f;  ///< Seconds.

  int clicks = 3;
  Notification<> onClick;

  void OnPointerClick(const UiPointerEvent& event) override;

 private:
  int clicked_ = 0;
  double lastClickTime_ = 0;
};

}  // namespace orvessa::util
