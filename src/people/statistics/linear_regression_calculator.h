#pragma once

#include <optional>
#include <span>

namespace orvessa::people {

/// A least-squares line. Nothing guards against a zero denominator: with one point or equal x values all three are
/// not a number, and with equal y values `rSquared` is.
struct LinearFit {
  double rSquared = 0;
  double yIntercept = 0;
  double slope = 0;
};

namespace LinearRegressionCalculator {

/// None when the lengths differ.
std::optional<LinearFit> CalculateLinearRegression(std::span<const double> xValues, std::span<const double> yValues);

/// The x values are the positions 0, 1, 2..., or, normalized, run from 0 to 1. None for no values.
std::optional<LinearFit> CalculateLinearRegressionYValuesOnly(std::span<const double> yValues,
                                                              bool useNormalizedXValues);

}  // namespace LinearRegressionCalculator
}  // namespace orvessa::people
