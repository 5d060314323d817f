#pragma once

#include "platform/core/random.h"

namespace orvessa::util {

/// Each axis is drawn by itself from the game's source of chance, x first.
inline Vector3 RandomBetween(Vector3 min, Vector3 max) {
  return {Random().Range(min.x, max.x), Random().Range(min.y, max.y), Random().Range(min.z, max.z)};
}

}  // namespace orvessa::util
