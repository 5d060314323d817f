/*
 * Stretches part of the screen over the whole of it.
 */
#include "input/providers/screen_pointer.h"

#include "platform/device/device.h"

namespace orvessa::input {

Vector3 PointerFrame::Map(Vector3 pixel, const RemapInfo& range) const {
  const Vector2 screen = Device::ScreenSize().ToFloat();
  // With origin 0.15, size 0.7 and a width of 1000, pixel 500 stays at 500, while pixel 50 falls
  // below 0 and is held at xMin.
  return {Clamp((pixel.x - origin.x * screen.x) / (size.x * screen.x), range.xMin, range.xMax) * screen.x,
          Clamp((pixel.y - origin.y * screen.y) / (size.y * screen.y), range.yMin, range.yMax) * screen.y, 0};
}

}  // namespace orvessa::input
