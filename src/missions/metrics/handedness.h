#pragma once

namespace orvessa::missions {

/// The side that a metric or a hand input is about. Not the engine's `Handedness`, whose `Left` is 1.
enum class Handedness { Left = 0, Right = 1 };

}  // namespace orvessa::missions
