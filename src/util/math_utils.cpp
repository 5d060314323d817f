/*
 * Computes averages, spreads, ranks and extremes over spans that it only reads. The functions
 * based on rank work on a copy from `Sorted`; `GetPercentile` and `IQR` then pick whole elements
 * through `ElementAtPercentile`, while `GetQuantile` can blend two neighbours. The `MinMax`
 * overloads share `Extremes` and differ in number type and in their answer for an empty list.
 */
#include "util/math_utils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace orvessa::util::MathUtils {
namespace {

/// NaNs sort first; a plain `<` over them would not be a strict weak order.
std::vector<float> Sorted(std::span<const float> values) {
  std::vector<float> sorted(values.begin(), values.end());
  // Moves the NaNs to the front and returns the first real number, so the sort below compares real
  // numbers alone.
  const auto numbers = std::partition(sorted.begin(), sorted.end(), [](float value) { return std::isnan(value); });
  std::sort(numbers, sorted.end());
  return sorted;
}

float ElementAtPercentile(const std::vector<float>& sorted, float percentile) {
  if (sorted.empty()) throw std::out_of_range("An empty list has no percentile.");
  // A NaN percentile fails the comparison and counts as 0.
  const float share = percentile > 0 ? std::min(percentile, 1.0f) : 0.0f;
  // For four elements, 0.5 gives index 2, and 1 gives 4, which the next line brings back to 3.
  const auto index = static_cast<size_t>(share * static_cast<float>(sorted.size()));
  return sorted[std::min(index, sorted.size() - 1)];
}

template <class T>
std::pair<T, T> Extremes(std::span<const T> values, std::pair<T, T> whenEmpty) {
  if (values.empty()) return whenEmpty;
  // Starts from a real element, so no sentinel can leak into the result. A NaN in first place
  // stays in both, as comparisons with it are false; a later NaN is passed over.
  std::pair<T, T> extremes{values[0], values[0]};
  for (const T value : values) {
    if (value < extremes.first) extremes.first = value;
    if (value > extremes.second) extremes.second = value;
  }
  return extremes;
}

}  // namespace

float ModularClamp(float value, float min, float max, int modulus) {
  // `fmod` keeps the sign of its first argument, hence the added modulus and second pass: with
  // 360, -30 becomes 330.
  const auto fold = [m = static_cast<float>(modulus)](float x) { return std::fmod(std::fmod(x, m) + m, m); };
  const float folded = fold(value);
  if (min <= folded && folded <= max) return folded;
  // Compares the way up to `min` with the way down to `max`. For 350 with bounds 10 and 90 on a
  // circle of 360, these are 20 and 260, so the answer is 10. A tie goes to `max`.
  return fold(min - folded) < fold(folded - max) ? min : max;
}

float Mean(std::span<const float> values) {
  if (values.empty()) return 0;
  return std::accumulate(values.begin(), values.end(), 0.0f) / static_cast<float>(values.size());
}

float GetSafeAverage(std::span<const float> values, float defaultValue) {
  if (values.empty()) return defaultValue;
  return static_cast<float>(std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size()));
}

float StandardDeviation(std::span<const float> values, bool corrected) {
  const size_t lostDegrees = corrected ? 1 : 0;
  // Also keeps the unsigned subtraction below from wrapping or giving zero.
  if (values.size() <= lostDegrees) return 0;
  const float mean = Mean(values);
  float squares = 0;
  for (const float value : values) squares += (value - mean) * (value - mean);
  return std::sqrt(squares / static_cast<float>(values.size() - lostDegrees));
}

std::vector<float> GetFirstOrderDiff(std::span<const float> values) {
  std::vector<float> differences;
  // Starting at 1 avoids `size() - 1`, which would wrap for an empty span.
  for (size_t i = 1; i < values.size(); ++i) differences.push_back(values[i] - values[i - 1]);
  return differences;
}

float GetPercentile(std::span<const float> values, float percentile) {
  return ElementAtPercentile(Sorted(values), percentile);
}

float IQR(std::span<const float> values) {
  if (values.empty()) return 0;
  const std::vector<float> sorted = Sorted(values);
  return ElementAtPercentile(sorted, 0.75f) - ElementAtPercentile(sorted, 0.25f);
}

float GetQuantile(std::span<const float> values, float quantile, bool linearInterpolation) {
  if (values.empty()) return 0;
  const std::vector<float> sorted = Sorted(values);
  // For 10, 20, 30, 40, 50 and a quantile of 0.375 the rank is 1.5, so the result is 20 + 0.5 * 10
  // = 25.
  const float rank = static_cast<float>(sorted.size() - 1) * quantile;
  // Written as a negation so that a NaN rank is refused too.
  if (!(rank >= 0 && rank < static_cast<float>(sorted.size()))) throw std::out_of_range("A quantile lies in [0, 1].");
  const auto below = static_cast<size_t>(rank);
  const float fraction = rank - static_cast<float>(below);
  // At quantile 1 the rank is the last index and has no neighbour above; returning here avoids
  // reading past the end.
  if (!linearInterpolation || static_cast<double>(fraction) < 1e-5) return sorted[below];
  return sorted[below] + fraction * (sorted.at(below + 1) - sorted[below]);
}

std::pair<float, float> MinMax(std::span<const float> values) { return Extremes(values, {0.0f, 0.0f}); }

std::pair<double, double> MinMax(std::span<const double> values) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  return Extremes(values, {kInfinity, -kInfinity});
}

std::pair<int, int> MinMax(std::span<const int> values) {
  return Extremes(values, {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()});
}

}  // namespace orvessa::util::MathUtils
