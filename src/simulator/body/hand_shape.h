#pragma once

#include "platform/math/quaternion.h"
#include "simulator/body/posture.h"

namespace orvessa::simulator {

/// Adds the twenty joints of a hand whose wrist `skeleton` already has. With the identity `orientation` the fingers
/// point up and the palm faces the camera.
void PlaceDigits(Skeleton& skeleton, Side side, const HandPosture& hand, Quaternion orientation);

}  // namespace orvessa::simulator
