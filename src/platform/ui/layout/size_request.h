#pragma once

#include <span>
#include <vector>

namespace orvessa {

enum class Axis { Horizontal, Vertical };

/// What an element asks of a layout along one axis, in canvas units.
struct SizeRequest {
  float min = 0;
  float preferred = 0;
  float flexible = 0;  ///< Weight in sharing what the rigid siblings leave; 0 is rigid.
};

/// The request of several elements laid end to end, without spacing.
SizeRequest SumRequests(std::span<const SizeRequest> requests);

/// Shares a length. Rigid elements get their preferred size and flexible ones the rest by weight; when that leaves the
/// flexible ones less than their minimum, the rigid ones shrink towards theirs. Nothing goes below its minimum.
std::vector<float> ShareLength(std::span<const SizeRequest> requests, float available);

}  // namespace orvessa
