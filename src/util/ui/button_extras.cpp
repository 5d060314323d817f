/*
 * Adds fading, press timing and click counting to a button. DisableButton polls the interactable
 * flag each frame, ExtendedButton starts a routine per press that decides between long and short,
 * and MultiClickHandler counts clicks by game time.
 */
#include "util/ui/button_extras.h"

namespace orvessa::util {

void DisableButton::OnCreate() {
  button_ = Object().Get<Button>();
  lastState_ = button_->IsInteractable();
  // Read once, so a later change of the tint has no effect on the fade.
  disableAlpha_ = button_->disabledTint.a;
}

void DisableButton::OnFrame() {
  if (button_->IsInteractable() == lastState_) return;
  lastState_ = !lastState_;
  const float alpha = lastState_ ? 1 : disableAlpha_;
  for (const auto& image : updateImages) image->SetAlpha(alpha);
  for (const auto& text : updateTexts) text->SetAlpha(alpha);
}

void ExtendedButton::OnPointerDown(const UiPointerEvent&) {
  ++press_;
  isPointerDown_ = true;
  isDrag_ = false;
  StartRoutine(WatchPress());
}

void ExtendedButton::OnPointerUp(const UiPointerEvent& event) {
  isPointerDown_ = false;
  isDrag_ = event.isDragging;
}

Routine ExtendedButton::WatchPress() {
  const int press = press_;
  const double pressTime = Time::Real();
  // The counter ends this loop even if a release and a new press both fall between two checks,
  // when the flag alone would look unchanged.
  while (isPointerDown_ && press == press_) {
    if (Time::Real() - pressTime >= holdDuration) {
      if (button_->IsInteractable()) onLongPress.Notify();
      co_return;
    }
    co_await RealSeconds(0.1);
  }
  if (!isDrag_ && button_->IsInteractable()) onShortPress.Notify();
}

void MultiClickHandler::OnPointerClick(const UiPointerEvent&) {
  constexpr double kForgetAfter = 1;
  const double now = Time::Game();
  // The last click leaves the time alone, so the test below measures the gap before it: clicks at
  // 10.0, 10.8 and 11.2 seconds give 0.4, which is short enough.
  if (++clicked_ < clicks) lastClickTime_ = now;
  if (clicked_ == clicks && now - lastClickTime_ < MaxClickDelay) {
    clicked_ = 0;
    lastClickTime_ = 0;
    onClick.Notify();
  } else if (clicked_ > clicks || now - lastClickTime_ > kForgetAfter) {
    clicked_ = 0;
  }
}

}  // namespace orvessa::util
