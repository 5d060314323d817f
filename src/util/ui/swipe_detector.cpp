/*
 * Follows one pointer from press to release and reports the stroke's main direction if it was
 * quick and long enough. OnFrame keeps the start place and time, and Judge picks the notification.
 */
#include "util/ui/swipe_detector.h"

#include "platform/device/device.h"
#include "platform/device/input.h"

namespace orvessa::util {

void SwipeDetector::OnFrame() {
  const auto pointers = Input::Pointers();
  const auto isDown = [&](const Pointer& pointer) {
    return pointer.id == pointerId_ && (pointer.isHeld || pointer.wentUp);
  };
  // Forgets a pointer that vanished without a release; otherwise its id would block every other
  // finger.
  if (std::ranges::none_of(pointers, isDown)) pointerId_.reset();

  for (const Pointer& pointer : pointers) {
    // Both axes are divided by the width, so a distance means the same in either: 216 pixels on a
    // screen 1080 wide are 0.2.
    const Vector2 position = pointer.position / Device::ScreenSize().ToFloat().x;
    if (pointer.wentDown && pointerId_.value_or(pointer.id) == pointer.id) {
      pointerId_ = pointer.id;
      startPos_ = position;
      startTime_ = Time::Game();
    }
    if (pointer.wentUp && pointer.id == pointerId_) {
      pointerId_.reset();
      if (Time::Game() - startTime_ <= maxSwipeTime) Judge(position - startPos_);
    }
  }
}

void SwipeDetector::Judge(Vector2 stroke) const {
  if (stroke.Length() < minSwipeDistance) return;
  if (std::abs(stroke.x) > std::abs(stroke.y)) {
    (stroke.x > 0 ? onSwipeRight : onSwipeLeft).Notify();
  } else {
    (stroke.y > 0 ? onSwipeUp : onSwipeDown).Notify();
  }
}

}  // namespace orvessa::util
