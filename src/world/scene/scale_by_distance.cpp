/*
 * Scales an object each frame by its distance to a target, between fullScale and minScale.
 */
#include "world/scene/scale_by_distance.h"

namespace orvessa::world {

void ScaleByDistance::OnFrame() {
  if (!target) return;
  const float farness = (Distance(target->Position(), Object().Position()) - minDistance) / (maxDistance - minDistance);
  // With limits of 100 and 500, a distance of 200 gives 0.75. The NaN of equal limits counts as
  // far.
  const float factor = std::isnan(farness) ? 0 : 1 - Clamp01(farness);
  Object().SetLocalScale(Max(minScale, Min(fullScale, fullScale * factor)));
}

}  // namespace orvessa::world
