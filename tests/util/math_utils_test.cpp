/*
 * Checks the number helpers against values worked out by hand, with emphasis on ties, empty lists,
 * NaN and float rounding.
 */
#include "util/math_utils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace orvessa::util::MathUtils {
namespace {

using Floats = std::vector<float>;

TEST(MathUtils, ModularClampPicksTheNearerBoundAroundTheCircle) {
  // 200 is 110 from 90 but 160 from 0 the other way round, so it becomes 90; 300 is 60 from 360,
  // so it becomes 0. At 225 both are 135 away and the upper bound wins.
  for (const auto [value, expected] : {std::pair(370.f, 10.f), {200, 90}, {300, 0}, {-30, 0}, {225, 90}}) {
    EXPECT_EQ(ModularClamp(value, 0, 90, 360), expected) << value;
  }
}

TEST(MathUtils, PercentilesTakeTheUpperElement) {
  const Floats values{4, 1, 3, 2};
  EXPECT_EQ(Q2(values), 3);
  EXPECT_EQ(IQR(values), 2);
  EXPECT_EQ(GetPercentile(values, 1), 4);
  EXPECT_EQ(GetPercentile(values, -0.5f), 1);
  // NaN entries are left out before ranking.
  EXPECT_EQ(GetPercentile(Floats{2, NAN, 3, NAN, 1}, 1), 3);
  EXPECT_EQ(IQR({}), 0);
  EXPECT_THROW(Q1({}), std::out_of_range);
}

TEST(MathUtils, QuantilesInterpolate) {
  EXPECT_EQ(GetQuantile(Floats{20, 10}, 0.5f), 15);
  EXPECT_EQ(GetQuantile(Floats{20, 10}, 0.5f, false), 10);
  // The position is 0.8 * 4 = 3.2 in the sorted list, so 40 + 0.2 * 10 = 42.
  EXPECT_NEAR(GetQuantile(Floats{50, 10, 30, 20, 40}, 0.8f), 42, 1e-4);
  EXPECT_EQ(GetQuantile(Floats{20, 10}, 1), 20);
  EXPECT_EQ(GetQuantile(Floats{7}, 0.3f), 7);
  EXPECT_EQ(GetQuantile({}, 0.5f), 0);
  for (const float outside : {-0.1f, 1.1f, 5.f, NAN})
    EXPECT_THROW(GetQuantile(Floats{1, 2}, outside), std::out_of_range);
}

TEST(MathUtils, MeansAndSpread) {
  const Floats values{2, 4, 4, 4, 5, 5, 7, 9};
  // The squared distances from the mean 5 add up to 32: 32 / 8 gives 2 squared, and the default
  // divides by 7.
  EXPECT_EQ(StandardDeviation(values, false), 2);
  EXPECT_NEAR(StandardDeviation(values), 2.138, 1e-3);
  EXPECT_EQ(StandardDeviation(Floats{3}), 0);
  EXPECT_EQ(GetFirstOrderDiff(Floats{1, 4, 9}), (Floats{3, 5}));
  EXPECT_EQ(GetSafeAverage({}, 7), 7);

  // Floats near 1e8 are 8 apart, so a float sum loses the 3; the safe average keeps it, 3 / 3 = 1.
  const Floats cancelling{1e8f, 3, -1e8f};
  EXPECT_EQ(Mean(cancelling), 0);
  EXPECT_EQ(GetSafeAverage(cancelling), 1);
}

TEST(MathUtils, EachMinMaxHasItsOwnEmptyResult) {
  EXPECT_EQ(MinMax(Floats{3, -1, 8}), std::pair(-1.f, 8.f));
  EXPECT_EQ(MinMax(Floats{}), std::pair(0.f, 0.f));
  EXPECT_EQ(MinMax(std::vector<double>{}), std::pair(HUGE_VAL, -HUGE_VAL));
  EXPECT_EQ(MinMax(std::vector<int>{}), std::pair(INT_MIN, INT_MAX));
}

}  // namespace
}  // namespace orvessa::util::MathUtils
