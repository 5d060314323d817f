/*
 * Picks an index by walking the running sum of the normalized weights until it reaches a random
 * draw.
 */
#include "util/list_extensions.h"

#include <numeric>

namespace orvessa::util::ListExtensions {

int PickWeightedIndex(int count, std::span<const float> weights) {
  // Drawn before the total is tested, so the even pick takes a second number from the seeded
  // source.
  const float draw = Random().Value();
  const auto total = static_cast<float>(std::accumulate(weights.begin(), weights.end(), 0.0));
  if (total <= 0) return Random().Range(0, count);

  const int weighted = std::min(count, static_cast<int>(weights.size()));
  float reached = 0;
  for (int i = 0; i < weighted; ++i) {
    // With weights 1 and 3 and a draw of 0.5, the sum goes 0.25, then 1, and index 1 is chosen.
    reached += weights[i] / total;
    if (reached >= draw) return i;
  }
  return std::min(weighted, count - 1);
}

}  // namespace orvessa::util::ListExtensions
