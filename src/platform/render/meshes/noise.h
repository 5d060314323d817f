#pragma once

#include "platform/math/vector.h"

namespace orvessa {

/// A fixed pseudo-random number in 0..1 for an index: scatter for scenery that leaves the game's chance alone.
float Scatter(int index, int seed = 0);

/// Smooth noise in -1..1 whose features are about one unit wide. Each further octave adds finer detail.
float Noise3D(Vector3 point, int seed = 0, int octaves = 1);

}  // namespace orvessa
