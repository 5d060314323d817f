/*
 * Fits a least-squares line from sums gathered in one pass and scores it with the squared
 * correlation coefficient. The variant without x values makes them from the positions and hands
 * both lists to the general one.
 */
#include "people/statistics/linear_regression_calculator.h"

#include <cmath>
#include <vector>

namespace orvessa::people::LinearRegressionCalculator {

std::optional<LinearFit> CalculateLinearRegression(std::span<const double> xValues, std::span<const double> yValues) {
  if (xValues.size() != yValues.size()) return std::nullopt;
  double sumX = 0, sumY = 0, sumXX = 0, sumXY = 0, sumYY = 0;
  for (std::size_t i = 0; i < xValues.size(); ++i) {
    const double x = xValues[i], y = yValues[i];
    sumX += x;
    sumY += y;
    sumXX += x * x;
    sumXY += x * y;
    sumYY += y * y;
  }
  const auto n = static_cast<double>(xValues.size());
  // Both variations carry the same factor, which cancels in the slope. For x 0, 1, 2 and y 1, 3, 5
  // they are 3*13 - 3*9 = 12 and 3*5 - 3*3 = 6, so the slope is 2 and the intercept 3 - 1*2 = 1.
  const double covariation = n * sumXY - sumX * sumY;
  const double xVariation = n * sumXX - sumX * sumX;
  const double slope = covariation / xVariation;
  const double r = covariation / std::sqrt((n * sumYY - sumY * sumY) * xVariation);
  return LinearFit{.rSquared = r * r, .yIntercept = sumY / n - sumX / n * slope, .slope = slope};
}

std::optional<LinearFit> CalculateLinearRegressionYValuesOnly(std::span<const double> yValues,
                                                              bool useNormalizedXValues) {
  // This has to come before the unsigned `size() - 1`, which would wrap around for no values.
  if (yValues.empty()) return std::nullopt;
  const double span = useNormalizedXValues ? static_cast<double>(yValues.size() - 1) : 1;
  std::vector<double> xValues;
  for (std::size_t i = 0; i < yValues.size(); ++i) xValues.push_back(static_cast<double>(i) / span);
  return CalculateLinearRegression(xValues, yValues);
}

}  // namespace orvessa::people::LinearRegressionCalculator
