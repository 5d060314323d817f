#include "platform/text/distance_field.h"

#include <algorithm>
#include <cmath>

namespace orvessa {
namespace {

constexpr float kFar = 1e6f;

/// Lowers each squared distance to the least that a neighbour within `reach` texels along one axis offers.
std::vector<float> Relax(const std::vector<float>& squared, int width, int reach, bool alongRows) {
  const int height = static_cast<int>(squared.size()) / width;
  const int stride = alongRows ? 1 : width;
  const int length = alongRows ? width : height;
  std::vector<float> result = squared;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int at = y * width + x;
      const int along = alongRows ? x : y;
      float& best = result[at];
      for (int step = 1; step <= reach && static_cast<float>(step * step) < best; ++step) {
        const auto cost = static_cast<float>(step * step);
        if (along >= step) best = std::min(best, squared[at - step * stride] + cost);
        if (along + step < length) best = std::min(best, squared[at + step * stride] + cost);
      }
    }
  }
  return result;
}

/// Squared distance from each texel to the covered side (or the uncovered one). A partly covered texel is taken to
/// have the edge at its coverage's distance from one half.
std::vector<float> SquaredDistances(std::span<const uint8_t> coverage, int width, int reach, bool toCovered) {
  std::vector<float> squared(coverage.size());
  std::ranges::transform(coverage, squared.begin(), [&](uint8_t value) {
    const int share = toCovered ? value : 255 - value;
    const float gap = std::max(0.0f, 0.5f - static_cast<float>(share) / 255);
    return share == 0 ? kFar : gap * gap;
  });
  return Relax(Relax(squared, width, reach, true), width, reach, false);
}

}  // namespace

std::vector<uint8_t> ToDistanceField(std::span<const uint8_t> coverage, int width, int spread) {
  const auto outside = SquaredDistances(coverage, width, spread, true);
  const auto inside = SquaredDistances(coverage, width, spread, false);
  std::vector<uint8_t> field(coverage.size());
  for (size_t i = 0; i < field.size(); ++i) {
    const float distance = (std::sqrt(inside[i]) - std::sqrt(outside[i])) / static_cast<float>(spread);
    field[i] = static_cast<uint8_t>(std::lround(127.5f + 127.5f * std::clamp(distance, -1.0f, 1.0f)));
  }
  return field;
}

}  // namespace orvessa
