#pragma once

#include "platform/device/device.h"

namespace orvessa::util {

/// How far the device is turned from upright portrait.
constexpr int ToDegrees(Orientation orientation) {
  switch (orientation) {
    case Orientation::LandscapeRight:
      return 90;
    case Orientation::PortraitUpsideDown:
      return 180;
    case Orientation::LandscapeLeft:
      return 270;
    default:
      return 0;
  }
}

namespace ScreenUtils {

inline Orientation GetDeviceOrientation() { return Device::GetOrientation(); }

/// Sets the screen's sleep timeout and answers the one before, with which a caller restores it later.
inline int AllowSleep(int timeout) {
  const int previous = Device::SleepTimeout();
  Device::SetSleepTimeout(timeout);
  return previous;
}
/// As above: follows the system's setting, or keeps the screen on.
inline int AllowSleep(bool allow) { return AllowSleep(allow ? Device::kSystemSleepTimeout : Device::kNeverSleep); }

}  // namespace ScreenUtils
}  // namespace orvessa::util
