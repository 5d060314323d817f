/*
 * Gives each camera outline fixed offsets and a scale, computed without state and usable in
 * constant expressions.
 */
#pragma once

#include "input/guidelines/guideline_options.h"
#include "platform/math/vector.h"

namespace orvessa::input {

/// Where a camera outline lies against its anchors, in canvas units.
struct OutlinePlacement {
  Vector2 offsetMin, offsetMax;
  Vector3 scale;
};

constexpr OutlinePlacement OutlinePlacementOf(CameraGuidelineType type, bool leftHanded) {
  switch (type) {
    case CameraGuidelineType::ShouldersArmsStretchedWide:
      return {{0, -120}, {-10, -200}, {1.4f, 1.4f, 1.4f}};
    case CameraGuidelineType::UpperBodyWithHips:
      return {{0, -80}, {0, -180}, {1.3f, 1.3f, 1.3f}};
    case CameraGuidelineType::FullBody:
      return {{0, 0}, {0, -80}, {1.1f, 1.1f, 1.1f}};
    case CameraGuidelineType::Hand:
      // A negative x scale mirrors the picture for the left hand.
      return {{0, 0}, {0, 0}, {leftHanded ? -1.0f : 1.0f, 1, 1}};
    case CameraGuidelineType::UpperBodyHalf:
      // Mirroring swaps the two x offsets and flips their signs: -14 and -124 become 124 and 14.
      // Change both hands together.
      return {{leftHanded ? 124.0f : -14.0f, -162}, {leftHanded ? 14.0f : -124.0f, -172}, {1.85f, 1.85f, 1.85f}};
    default:
      return {{0, -60}, {0, -290}, {2, 2, 2}};
  }
}

}  // namespace orvessa::input
