#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace orvessa {

/// Turns anti-aliased coverage (0 to 255, rows of `width`) into signed distances: 128 on the edge, 255 at `spread`
/// texels inside and 0 as far outside.
std::vector<uint8_t> ToDistanceField(std::span<const uint8_t> coverage, int width, int spread);

}  // namespace orvessa
