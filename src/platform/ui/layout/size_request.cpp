/*
 * Adds up requests, and divides a length among them: rigid ones first, flexible ones from what
 * remains.
 */
#include "platform/ui/layout/size_request.h"

#include <algorithm>

namespace orvessa {

SizeRequest SumRequests(std::span<const SizeRequest> requests) {
  SizeRequest sum;
  for (const SizeRequest& request : requests) {
    sum.min += request.min;
    sum.preferred += request.preferred;
  }
  return sum;
}

std::vector<float> ShareLength(std::span<const SizeRequest> requests, float available) {
  float slack = available - SumRequests(requests).min;
  float rigidWish = 0;
  for (const SizeRequest& request : requests)
    if (request.flexible <= 0) rigidWish += request.preferred - request.min;
  // Rigid items grow from minimum to preferred by the same fraction: 75 of slack for a wish of 150
  // grants each half. Negative slack leaves them at their minimum, and the sum overflows.
  const float granted = rigidWish > 0 ? std::clamp(slack / rigidWish, 0.0f, 1.0f) : 0;

  std::vector<float> sizes;
  std::vector<size_t> flexible;
  float weight = 0;
  for (const SizeRequest& request : requests) {
    if (request.flexible > 0) {
      flexible.push_back(sizes.size());
      weight += request.flexible;
      sizes.push_back(0);
    } else {
      sizes.push_back(request.min + (request.preferred - request.min) * granted);
      available -= sizes.back();
    }
  }
  // Those whose minimum exceeds their share are served first, which lowers the share of the others.
  std::ranges::sort(flexible, std::greater{}, [&](size_t i) { return requests[i].min / requests[i].flexible; });
  for (size_t i : flexible) {
    // With 100 left, equal weights and minimums of 70 and 0, the sizes are 70 and 30. The opposite
    // order would give 50 and 70, which is too much.
    sizes[i] = std::max(requests[i].min, available * requests[i].flexible / weight);
    available -= sizes[i];
    weight -= requests[i].flexible;
  }
  return sizes;
}

}  // namespace orvessa
