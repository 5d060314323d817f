/*
 * Feeds hand-made metric results to the two wrist metrics and checks the scores they gather. Each
 * result must hold a value for the left and the right hand; the two are combined by Min or Max,
 * and the combined value is mapped to 0 to 1 between the lower and upper cut-off. The scores
 * collect as data points, and Average gives their mean.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "missions/metrics/measures/wrist_metrics.h"
#include "support/metric_results.h"
#include "support/scene_test.h"

namespace orvessa::missions {
namespace {

using namespace ::testing;
using test::MetricResult;
using WristMetricsTest = test::SceneTest;
using Agg = HandedAggCutoffMetric::AggregationFunction;

TEST_F(WristMetricsTest, TheTwoHandsCombineAndMapBetweenTheCutoffs) {
  struct Case {
    Agg agg;
    float minCutoff, maxCutoff, left, right;
    // Each case must set this, because it is dereferenced below without a check.
    std::optional<float> score;
  };
  // In the first case Max picks 0.35, and (0.35 - 0.2) / (0.5 - 0.2) = 0.5. In the second Min
  // picks 0.1, and (0.1 - 0.05) / 0.2 = 0.25. With equal cut-offs that division would be by zero,
  // so the value is compared instead: 0.3 reaches the cut-off and scores 1, 0.2 scores 0.
  const Case cases[] = {
      {Agg::Max, 0.2f, 0.5f, 0.1f, 0.35f, 0.5f},     // the racer's arms out
      {Agg::Min, 0.05f, 0.25f, 0.1f, 0.35f, 0.25f},  // the racer's arms up
      {Agg::Max, 0.2f, 0.5f, -0.3f, 0.1f, 0.0f},     // below the lower cut-off
      {Agg::Min, 0.2f, 0.5f, 0.9f, 0.7f, 1.0f},      // above the upper one
      {Agg::Max, 0.3f, 0.3f, 0.1f, 0.3f, 1.0f},      // one cut-off: a step at it
      {Agg::Max, 0.3f, 0.3f, 0.1f, 0.2f, 0.0f},
  };
  for (const Case& c : cases) {
    // A new metric for each case keeps earlier data points out of the average.
    WristsOutsideShoulderMetric metric({.minCutoff = c.minCutoff, .maxCutoff = c.maxCutoff, .AggFunction = c.agg});
    metric.EnableDataGathering();
    metric.OnMetricResult(MetricResult({{"LeftWristOutsideShoulder", c.left}, {"RightWristOutsideShoulder", c.right}}));
    ASSERT_TRUE(metric.HasData());
    EXPECT_FLOAT_EQ(metric.Average(), *c.score) << c.left << " " << c.right;
  }
}

TEST_F(WristMetricsTest, AResultNeedsBothHandsAndTheScoresAverage) {
  WristsAboveShoulderMetric metric({.minCutoff = 0, .maxCutoff = 1, .AggFunction = Agg::Min});
  metric.EnableDataGathering();
  // Before the first data point the average is 0, so HasData is needed to tell "no data" from a
  // true zero.
  EXPECT_FALSE(metric.HasData());
  EXPECT_EQ(metric.Average(), 0);

  // Neither result is complete: the first lacks the right hand, and the second has a left value
  // under the other metric's name. The hands must not be paired across two results either.
  metric.OnMetricResult(MetricResult({{"LeftWristAboveShoulder", 0.4f}}));
  metric.OnMetricResult(MetricResult({{"RightWristAboveShoulder", 0.4f}, {"LeftWristOutsideShoulder", 0.4f}}));
  EXPECT_FALSE(metric.HasData());

  // The first entry of each name counts.
  metric.OnMetricResult(MetricResult(
      {{"RightWristAboveShoulder", 0.2f}, {"LeftWristAboveShoulder", 0.6f}, {"RightWristAboveShoulder", 0.9f}}));
  // Min gives 0.6 here and 0.2 for the result before. Had the later 0.9 replaced the first
  // right-hand entry, that result would have scored 0.6 too. The mean is (0.2 + 0.6) / 2 = 0.4.
  metric.OnMetricResult(MetricResult({{"LeftWristAboveShoulder", 0.8f}, {"RightWristAboveShoulder", 0.6f}}));
  EXPECT_THAT(metric.GetData(MetricBucket::Global).dataPoints, ElementsAre(FloatEq(0.2f), FloatEq(0.6f)));
  EXPECT_FLOAT_EQ(metric.Average(), 0.4f);
}

TEST_F(WristMetricsTest, DefaultCutoffsScoreZeroAndOnlyMinOrMaxCombine) {
  // An empty configuration still yields a data point, but large values such as 5 and 7 score 0
  // until cut-offs are set.
  WristsAboveShoulderMetric metric({});
  metric.EnableDataGathering();
  metric.OnMetricResult(MetricResult({{"LeftWristAboveShoulder", 5}, {"RightWristAboveShoulder", 7}}));
  EXPECT_THAT(metric.GetData(MetricBucket::Global).dataPoints, ElementsAre(0.0f));

  // The constructor itself refuses the function, so a wrong configuration shows up before any
  // result arrives.
  EXPECT_THROW(WristsAboveShoulderMetric({.AggFunction = Agg::Average}), std::invalid_argument);
}

}  // namespace
}  // namespace orvessa::missions
