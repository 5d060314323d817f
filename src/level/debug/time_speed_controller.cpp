#include "level/debug/time_speed_controller.h"

#include "platform/device/device.h"
#include "platform/device/input.h"

namespace orvessa::level {

void TimeSpeedController::OnCreate() {
  if (!Device::IsEditor()) SetEnabled(false);
}

void TimeSpeedController::OnFrame() {
  constexpr std::pair<Key, float> kSpeeds[] = {{Key::Digit1, 1}, {Key::Digit2, 2}, {Key::Digit3, 3},   {Key::Digit4, 4},
                                               {Key::Digit5, 5}, {Key::Digit9, 9}, {Key::Digit0, 0.1f}};
  for (const auto& [key, speed] : kSpeeds) {
    if (Input::WentDown(key)) Time::SetScale(speed);
  }
}

}  // namespace orvessa::level
