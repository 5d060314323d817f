/*
 * Checks the arithmetic behind the drawing metrics: a raw shape score becomes a weight between 1
 * and 0, a bucket averages the weights of the shapes it covers, and the mode's id selects the name
 * of the success statistic.
 */
#include "games/gatherers/drawing/graph_motor_metrics.h"

#include <gtest/gtest.h>

#include "games/gatherers/drawing/metrics_gatherer_graph_motor.h"

namespace orvessa::games {
namespace {

using missions::MetricBucket;
using Metric = GraphMotorMetric<AccuracyData>;

TEST(GraphMotorMetricsTest, ShapesWeighFromOneAtTheLowCutOffToNoneAtTheHigh) {
  struct Case {
    float raw, weight;
  };
  // Between the cut-offs the weight falls in a straight line: (6 - 3.75) / (6 - 1.5) = 0.5. Values
  // beyond either cut-off are held at 1 or 0.
  for (const Case& test : {Case{0.5f, 1}, Case{1.5f, 1}, Case{3.75f, 0.5f}, Case{6, 0}, Case{60, 0}})
    EXPECT_FLOAT_EQ(Metric::Weight(test.raw, 1.5f, 6), test.weight) << test.raw;
}

TEST(GraphMotorMetricsTest, ATimedBucketCountsTheLastShapes) {
  // The weights are 0, 1, 1 and 0.5. All four average 2.5 / 4 = 0.625; a bucket of three drops the
  // oldest, "a".
  const std::vector<GraphMotorShapeScores> scores = {{"a", 6}, {"b", 1.5f}, {"c", 1.5f}, {"d", 3.75f}};
  EXPECT_FLOAT_EQ(Metric::Score(scores, MetricBucket::Global, 1.5f, 6), 0.625f);
  EXPECT_FLOAT_EQ(Metric::Score(scores, MetricBucket::TimedBucket(3), 1.5f, 6), (1 + 1 + 0.5f) / 3);
  // Nothing measured scores 1, which the result lists as not enough data.
  EXPECT_FLOAT_EQ(Metric::Score({}, MetricBucket::Global, 1.5f, 6), 1);
}

TEST(GraphMotorMetricsTest, TheSuccessStatisticIsNamedByTheMode) {
  EXPECT_EQ(MetricsGathererGraphMotor::SuccessIdFor("mode_graph_motor_3"), "graphmotor_success_number");
  EXPECT_EQ(MetricsGathererGraphMotor::SuccessIdFor("mode_graph_motor_4"), "graphmotor_success_letter");
  EXPECT_EQ(MetricsGathererGraphMotor::SuccessIdFor("mode_graph_motor_2"), "graphmotor_success_shape");
}

}  // namespace
}  // namespace orvessa::games
