/*
 * Checks the metric families that other measures build on: lists, counts, windows, their
 * two-handed forms and the rolling list. Values come in directly or as metric results, Tick then
 * adds a quarter of a second of time, and the totals are read back per bucket. CompositeMetric
 * lets one stream of results and ticks feed two metrics, so that a plain and a handed form, or a
 * list and a count, can be compared on the same input. Later tests turn the same numbers into
 * scorers, log records and result-screen cards.
 */
#include "level/results/result_screen_configuration.h"
#include "missions/metrics/families/composite_metric.h"
#include "missions/metrics/families/handed_count_metric.h"
#include "missions/metrics/families/handed_list_metric.h"
#include "missions/metrics/families/handed_windowed_metric.h"
#include "missions/metrics/measures/engine_metrics.h"
#include "support/metric_results.h"
#include "support/scene_test.h"

namespace orvessa::missions {
namespace {

using namespace ::testing;
using test::MetricResult, test::Tick;
using enum Handedness;
using MetricFamiliesTest = test::SceneTest;
constexpr auto Last = MetricBucket::TimedBucket;

TEST_F(MetricFamiliesTest, TimedBucketsHoldTheLastCompletedSteps) {
  SimpleListMetric<int> metric;
  metric.EnableDataGathering();
  const auto recordSteps = [&](int from, int to) {
    for (int step = from; step < to; ++step) {
      metric.AddDataPoint(step);
      // Five ticks are 1.25 s, so each call ends a step and leaves the next point to a new one.
      Tick(metric, 5);  // Exactly one second does not end a step.
    }
  };
  recordSteps(0, 2);
  metric.AddDataPoint(-1);
  // The point -1 is in a step that has not ended, so asking for two steps skips it. Asking for
  // three, with only two completed, takes it in as well.
  EXPECT_THAT(metric.GetData(Last(2)).dataPoints, ElementsAre(0, 1));
  EXPECT_THAT(metric.GetData(Last(3)).dataPoints, ElementsAre(0, 1, -1));
  EXPECT_THAT(metric.GetData(MetricBucket::Null).dataPoints, IsEmpty());

  recordSteps(2, 25);
  EXPECT_THAT(metric.GetData(Last(3)).dataPoints, ElementsAre(22, 23, 24));
  EXPECT_EQ(metric.GetTimeActive(Last(1)), 1.25f);
  // Old steps are forgotten: asking for 60 still finds just the newest 19 points.
  EXPECT_THAT(metric.GetData(Last(60)).dataPoints, SizeIs(19));
  // A bucket put together by hand, with a number that matches no existing one, must throw and not
  // come back empty.
  EXPECT_THROW(metric.GetData({3, true}), std::out_of_range);
}

TEST_F(MetricFamiliesTest, CountsGrowByVerdictAndFrameInTheModesBucketWhileGathering) {
  CountEngineMetric metric("Bend", MetricValueMode::Angle, [](float degrees) { return degrees > 80; });
  // Both values carry the same name, and the first one wins: half of pi, turned into 90 degrees.
  // Nothing is counted yet, as gathering is off.
  metric.OnMetricResult(MetricResult({{"Bend", kPi / 2}, {"Bend", 0}}));
  Tick(metric);
  EXPECT_FLOAT_EQ(metric.LastValue(), 90);
  EXPECT_EQ(metric.Count(), 0);

  metric.EnableDataGathering();
  metric.SetMode(MetricMode::Stressed);
  metric.OnNewVerdict(true);
  Tick(metric, 3);
  metric.OnMetricResult(MetricResult({{"Bend", 0}}));
  Tick(metric);
  // One for the new verdict and one for each of the three frames in which it held. The result of 0
  // then turns the verdict, so the last frame adds nothing.
  EXPECT_EQ(metric.GetCount(MetricBucket::Stressed), 4);
  EXPECT_EQ(metric.GetCount(MetricBucket::Relaxed), 0);
  EXPECT_EQ(metric.TimeMatching(), 0.75f);
  EXPECT_EQ(metric.TimeNotMatching(), 0.25f);
  // All five ticks are processed time, even the one before gathering began, while matching and not
  // matching time add up to 1 s.
  EXPECT_EQ(metric.GetTimeProcessed(MetricBucket::Global), 1.25f);
}

TEST_F(MetricFamiliesTest, AWindowEndsAsItsModesAndCheckpointSay) {
  using Discard = WindowedFloatMetric::DiscardMode;
  using Empty = WindowedFloatMetric::EmptyWindowMode;
  using Windows = std::vector<std::vector<float>>;
  // Each case adds 1 and 2, may open and commit a checkpoint, adds 5, and then ends the window by
  // switching gathering off. In recorded, {} means no window at all, while Windows(1) is one
  // window without points.
  const struct {
    Discard discard;
    Empty empty;
    bool checkpoint, commit;
    Windows recorded;
    bool verdict;
  } cases[] = {
      {Discard::Default, Empty::Match, false, false, {}, false},
      {Discard::Default, Empty::Match, true, true, {{1, 2}}, false},
      {Discard::Default, Empty::Match, true, false, Windows(1), true},
      {Discard::Default, Empty::NoMatch, true, false, Windows(1), false},
      {Discard::Default, Empty::Discard, true, false, {}, false},
      {Discard::ForceDiscard, Empty::Match, true, true, {}, false},
      {Discard::ForceClose, Empty::Match, true, true, {{1, 2, 5}}, true},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(&each - cases);
    WindowedFloatMetric metric;
    metric.KeepWindows()
        .WithDiscardMode(each.discard)
        .WithEmptyWindowMode(each.empty)
        .WithMaxThresholdPredicate([](float max) { return max > 4; });
    metric.EnableDataGathering();
    metric.OpenWindow();
    metric.AddDataPointToCurrentWindow(1);
    metric.AddDataPointToCurrentWindow(2);
    if (each.checkpoint) metric.OpenCheckpoint();
    if (each.commit) metric.CommitCheckpoint();
    metric.AddDataPointToCurrentWindow(5);
    // Switching off discards the open window. By default a committed checkpoint saves the points
    // before it, {1, 2}; one that was never committed leaves an empty window, for which
    // EmptyWindowMode decides. ForceDiscard drops even committed points, and ForceClose keeps the
    // 5 too, whose maximum above 4 makes the verdict true.
    metric.DisableDataGathering();
    EXPECT_EQ(metric.global().windows, each.recorded);
    EXPECT_EQ(metric.LastWindowIsMatching(), each.verdict);
    EXPECT_FALSE(metric.IsWindowOpen());
  }
}

TEST_F(MetricFamiliesTest, WindowsTimeTheFramesInWhichTheLatestPointMatched) {
  WindowedFloatMetric metric;
  metric.WithWithinWindowThresholdPredicate([](float value) { return value > 5; })
      .WithMinWindowTimeMatchingLength(0.5f);
  metric.EnableDataGathering();
  metric.OpenWindow();
  metric.AddDataPointToCurrentWindow(6);
  Tick(metric);
  metric.AddDataPointToCurrentWindow(1);
  Tick(metric, 3);
  // The 6 matched for one frame; after the 1 came in, the other three frames did not match.
  EXPECT_EQ(metric.TimeWindowIsMatching(), 0.25f);
  EXPECT_EQ(metric.TimeWindowIsNotMatching(), 0.75f);
  metric.OpenWindow();  // Too little matching time: the old window is dropped, with its points.
  metric.AddDataPointToCurrentWindow(7);
  Tick(metric, 2);
  metric.CloseWindow();
  EXPECT_EQ(metric.TotalWindowCount(), 1);
  EXPECT_THAT(metric.global().addData.avgAggregate, ElementsAre(7));
  // Two frames of matching make exactly 0.5 s, which is enough: the minimum is inclusive.
  EXPECT_THAT(metric.global().windowTimeMatches, ElementsAre(0.5f));
  EXPECT_EQ(metric.TimeWindowIsOpen(), 0);
}

// With a global window, data can be added without OpenWindow. CloseWindow takes the points but
// lets the time run on, so the lengths are 0.5 and 1 and not 0.5 twice.
TEST_F(MetricFamiliesTest, AGlobalWindowRecordsThePointsSinceTheLastCloseWithTheTimesSinceTheStart) {
  WindowedFloatMetric metric;
  metric.WithGlobalWindow().KeepWindows();
  metric.EnableDataGathering();
  metric.AddDataPointToCurrentWindow(1);
  Tick(metric, 2);
  metric.CloseWindow();
  metric.AddDataPointToCurrentWindow(2);
  Tick(metric, 2);
  metric.OpenWindow();
  metric.OpenCheckpoint();
  metric.DiscardWindow();  // Records, and keeps the checkpoint.
  EXPECT_TRUE(metric.IsWindowOpen());
  EXPECT_TRUE(metric.HasCheckpoint());
  metric.AddDataPointToCurrentWindow(3);
  // ForceDiscard holds for the global window too: the 3 is lost, and switching off afterwards
  // records no further window.
  metric.WithDiscardMode(WindowedFloatMetric::DiscardMode::ForceDiscard).DiscardWindow();
  metric.DisableDataGathering();
  EXPECT_EQ(metric.global().windows, (std::vector<std::vector<float>>{{1}, {2}}));
  EXPECT_THAT(metric.global().windowLengths, ElementsAre(0.5f, 1));
}

TEST_F(MetricFamiliesTest, ShortWindowsAreDroppedAndRollbackUndoesOnlyItsOwnWindow) {
  const auto floats = std::make_shared<WindowedEngineMetric>("A");
  floats->WithMinWindowLength(0.5f);
  const auto handed = std::make_shared<HandedWindowedMetric>("A", "B");
  CompositeMetric<IMetric> both({floats, handed});
  both.EnableDataGathering();
  const auto record = [&](std::vector<float> values, int frames) {
    floats->OpenWindow();
    handed->OpenWindow(Left);
    for (const float value : values) both.OnMetricResult(MetricResult({{"A", value}}));
    Tick(both, frames);
    floats->CloseWindow();
    // The handed metric has no minimum length here, so the one-frame window is discarded by hand
    // to keep both metrics alike.
    frames < 2 ? handed->DiscardWindow(Left) : handed->CloseWindow(Left);
  };
  const auto rollBackLeaves = [&](std::vector<float> means) {
    floats->RollbackLastWindow();
    handed->RollbackLastWindow(Left);
    EXPECT_EQ(floats->global().addData.avgAggregate, means);
    EXPECT_EQ(handed->global().left.avgAggregate, means);
  };
  record({9}, 1);
  record({}, 2);
  record({1, 2, 6}, 2);
  record({}, 2);
  record({5}, 2);
  // Four windows remain, two of them empty. Those without points add no aggregate, so the lists
  // are shorter than the window count.
  EXPECT_THAT(floats->global().addData.minAggregate, ElementsAre(1, 5));
  EXPECT_THAT(handed->global().left.maxAggregate, ElementsAre(6, 5));
  // From the end, the calls undo {5}, an empty window, {1, 2, 6} with its mean of 3, and the other
  // empty one. Undoing an empty window must leave the aggregates of its neighbour alone, and the
  // fifth call finds nothing to undo.
  rollBackLeaves({3});
  rollBackLeaves({3});
  for (int i = 0; i < 3; ++i) rollBackLeaves({});
  EXPECT_EQ(handed->LeftWindowCount() + handed->RightWindowCount() + floats->TotalWindowCount(), 0);
}

TEST_F(MetricFamiliesTest, HandedWindowsScoreBothSides) {
  HandedWindowedMetric metric("L", "R");
  metric.EnableDataGathering();
  EXPECT_EQ(metric.GetSymmetryScore(MetricBucket::Global, 10), 1);
  for (const float left : {15.0f, 5.0f, 1.0f}) {
    // Opening a window while one is open closes the old one, so the loop and the last CloseWindow
    // record three.
    metric.OpenWindow();
    metric.OnMetricResult(MetricResult({{"L", left}, {"R", 4}}));
  }
  metric.CloseWindow();
  // No time has passed, so Last(2) picks the last two windows here: 5 / 10 and 1 / 10.
  EXPECT_THAT(metric.GetNormalizedValues(Left, AggregationFunction::Average, 10, Last(2)), ElementsAre(0.5f, 0.1f));
  // The left mean is 21 / 3 = 7 and the right one 4, so the score is 1 - 3 / 10.
  EXPECT_NEAR(metric.GetSymmetryScore(MetricBucket::Global, 10), 0.7, 1e-6);

  const auto record = metric.GetNormalizedSymmetryScorer("id", AggregationFunction::Max, 10).ToMetricLogs().at(0);
  // Each value is capped at 1 after division by 10: the left mean is (1 + 0.5 + 0.1) / 3 and the
  // right one 0.4. The score is the mean of both sides.
  EXPECT_FLOAT_EQ(record.score, (1.6f / 3 + 0.4f) / 2);
  EXPECT_EQ(record.rawData->at("leftMax").AsDouble(), 1);
  // The card shows what was measured, metres as centimetres, while the bar and the stored record stay normalized.
  level::ResultScreenConfiguration measured;
  measured.Add(metric.GetNormalizedSymmetryScorer("id", AggregationFunction::Max, 10));
  const auto& card = std::get<level::SymmetryWidgetConfiguration>(measured.WidgetConfigurations().at(0));
  EXPECT_EQ(card.mode, level::SymmetryWidgetConfiguration::Mode::Centimetres);
  EXPECT_THAT((std::array{card.avgLeft, card.maxLeft, card.avgRight, card.maxRight}), ElementsAre(700, 1500, 400, 400));
  EXPECT_FLOAT_EQ(card.barValueLeft, 1.6f / 3);
  level::ResultScreenConfiguration screen;
  screen.Add(metric.GetNormalizedSymmetryScorerWithRaw("id", AggregationFunction::Max, 10, "x", "y"));
  EXPECT_THAT(*std::get<level::SymmetryWidgetConfiguration>(screen.WidgetConfigurations().at(0)).rawValuesLeft,
              ElementsAre(100, 50, 10));
}

TEST_F(MetricFamiliesTest, HandedListsAndCountsTimeEachCombinationOfSides) {
  const auto isHigh = [](float value) { return value >= 50; };
  const auto list = std::make_shared<HandedListMetric>("L", "R");
  list->WithThresholdPredicate(isHigh);
  const auto counts = std::make_shared<HandedCountMetric>("L", "R", isHigh);
  CompositeMetric<IMetric> both({list, counts});
  both.EnableDataGathering();
  Tick(both);
  both.OnMetricResult(MetricResult({{"L", 20}, {"R", 60}}));
  Tick(both, 2);
  both.OnMetricResult(MetricResult({{"L", 60}, {"R", 60}}));
  Tick(both, 4);

  // The right side was high twice and the left once. The total is the sum of both sides, also when
  // they match together.
  EXPECT_THAT((std::array{counts->LeftCount(), counts->RightCount(), counts->GetCount(Last(5))}), ElementsAre(1, 2, 3));
  // Time counts while at least one side is high: 0.5 + 1 s. Both sides were high for 1 s, and
  // neither for the first tick.
  EXPECT_EQ(counts->GetTime(Last(5)), 1.5f);
  EXPECT_EQ(list->TimeAllMatchingProvider().GetTime(Last(5)), 1);
  EXPECT_EQ(list->TimeNotMatchingProvider().GetTime(MetricBucket::Global), 0.25f);

  const auto scorer = list->GetRawSymmetryScorer("id", 100);
  // The left mean of 20 and 60 is 40, the right one 60; over 100 that is (0.4 + 0.6) / 2.
  EXPECT_FLOAT_EQ(scorer.GetScore(), 0.5f);
  level::ResultScreenConfiguration screen;
  const auto& card = std::get<level::SymmetryWidgetConfiguration>(screen.Add(scorer).WidgetConfigurations().at(0));
  EXPECT_THAT((std::array{card.avgLeft, card.maxLeft, card.avgRight}), ElementsAre(40, 60, 60));
  EXPECT_FLOAT_EQ(card.barValueLeft, 0.4f);
}

TEST_F(MetricFamiliesTest, ARollingListForgetsByRealTime) {
  RollingListEngineMetric metric("A", 3);
  metric.EnableDataGathering();
  for (const float value : {100.0f, 1.0f, 2.0f, 6.0f}) {
    metric.OnMetricResult(MetricResult({{"A", value}}));
    Tick(metric, 4);
  }
  // The values are 4, 3, 2 and 1 s old, so a list of 3 s has dropped the 100 and still holds the
  // 1: (1 + 2 + 6) / 3.
  EXPECT_EQ(metric.Average(), 3);
  EXPECT_EQ(metric.GetAverageIn(1, 2), 2);
}

}  // namespace
}  // namespace orvessa::missions
