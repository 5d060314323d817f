#pragma once

#include <span>
#include <utility>
#include <vector>

/// Descriptive statistics. Scores depend on the exact 32-bit results, so the order and precision of every sum is fixed.
/// No function reorders its input.
namespace orvessa::util::MathUtils {

/// Folds `value` into [0, modulus); outside [min, max] answers the bound that is nearer around the circle.
float ModularClamp(float value, float min, float max, int modulus);

/// The mean, summed in float; 0 for no values.
float Mean(std::span<const float> values);
/// The mean, summed in double; `defaultValue` for no values.
float GetSafeAverage(std::span<const float> values, float defaultValue = 0);
/// Divides by n - 1 when `corrected`, else by n; 0 when that divisor would not be positive.
float StandardDeviation(std::span<const float> values, bool corrected = true);
/// The n - 1 successive differences.
std::vector<float> GetFirstOrderDiff(std::span<const float> values);

/// The sorted element at floor(percentile * n), so the upper of two middle values. Throws `std::out_of_range` if empty.
float GetPercentile(std::span<const float> values, float percentile);
inline float Q1(std::span<const float> values) { return GetPercentile(values, 0.25f); }
inline float Q2(std::span<const float> values) { return GetPercentile(values, 0.5f); }
inline float Q3(std::span<const float> values) { return GetPercentile(values, 0.75f); }
/// Q3 - Q1; 0 for no values.
float IQR(std::span<const float> values);
/// The value at rank (n - 1) * quantile: interpolated, or else the element below it. 0 for no values.
/// Throws `std::out_of_range` when the rank lies outside the list.
float GetQuantile(std::span<const float> values, float quantile, bool linearInterpolation = true);

/// `a` when a >= b, else `b`.
inline double Max(double a, double b) { return a >= b ? a : b; }
/// (smallest, largest); (0, 0) for no values.
std::pair<float, float> MinMax(std::span<const float> values);
/// (smallest, largest); (+infinity, -infinity) for no values.
std::pair<double, double> MinMax(std::span<const double> values);
/// (smallest, largest); (INT_MIN, INT_MAX) for no values.
std::pair<int, int> MinMax(std::span<const int> values);

}  // namespace orvessa::util::MathUtils
