#pragma once

#include <algorithm>
#include <array>
#include <optional>

namespace orvessa::catalog {

/// The score ratios (0..1) from which a play earns one to five stars.
struct ProgressionDistribution {
  float starThreshold1 = 0, starThreshold2 = 0.3f, starThreshold3 = 0.5f, starThreshold4 = 0.7f, starThreshold5 = 0.9f;

  /// Each raised to the one before it, so that they never fall.
  std::array<float, 5> Thresholds() const {
    std::array thresholds{starThreshold1, starThreshold2, starThreshold3, starThreshold4, starThreshold5};
    for (size_t i = 1; i < thresholds.size(); ++i) thresholds[i] = std::max(thresholds[i], thresholds[i - 1]);
    return thresholds;
  }
};

/// Thresholds by the most stars that a level can award.
struct LevelStarsDistribution {
  std::optional<ProgressionDistribution> numOfStars1, numOfStars2, numOfStars3, numOfStars4, numOfStars5;

  /// Any count but 1 to 4 takes the entry for five.
  const std::optional<ProgressionDistribution>& GetStarsDistribution(int numOfStars) const {
    const std::array entries{&numOfStars1, &numOfStars2, &numOfStars3, &numOfStars4};
    return numOfStars >= 1 && numOfStars <= 4 ? *entries[numOfStars - 1] : numOfStars5;
  }
};

}  // namespace orvessa::catalog
