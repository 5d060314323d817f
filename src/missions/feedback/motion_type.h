#pragma once

namespace orvessa::missions {

/// How a motion instruction reads its motion input.
enum class MotionType { OnGoing, NotOnGoing, Pulse, Value, ValueAccumulated, Vector, VectorAccumulated, AbsValue };

}  // namespace orvessa::missions
