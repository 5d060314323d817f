#pragma once

#include "engine/messages/enums.h"
#include "platform/device/device.h"

/// Arithmetic on quarter turns.
namespace orvessa::engine::RotationHelpers {

/// 0 for an unlisted value.
int ToDegrees(Rotation rotation);
/// Three quarters of a turn for an unlisted value.
float ToRadians(Rotation rotation);
/// Anything but 0, 90, 180 and 270 logs a warning and gives no rotation.
Rotation RotationFrom(int degree);
Rotation ToRotation(Orientation orientation);

Rotation Plus(Rotation a, Rotation b);
Rotation Minus(Rotation a, Rotation b);
inline Rotation Plus(Rotation rotation, Orientation orientation) { return Plus(rotation, ToRotation(orientation)); }
inline Rotation Minus(Rotation rotation, Orientation orientation) { return Minus(rotation, ToRotation(orientation)); }

}  // namespace orvessa::engine::RotationHelpers
