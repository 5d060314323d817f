/*
 * Drives a small gatherer, whose one metric averages height values, through pausing, stashing,
 * finishing and interference. HeightGatherer supplies the scorers and stats, Heights holds the
 * metric, and Measure sends one value and then lets time pass in quarter-second steps. The checks
 * keep the level's own results apart from those gathered under a stash, and show which seconds
 * count as active, as clock time or as interference.
 */
#include "engine/messages/key_point_pose2d_result.h"
#include "engine/messages/multi_pose_interference_indicator_result.h"
#include "missions/metrics/gatherer/metrics_gatherer.h"
#include "missions/metrics/measures/engine_metrics.h"
#include "support/metric_results.h"
#include "support/pose_results.h"
#include "support/scene_test.h"

namespace orvessa::missions {
namespace {

using namespace ::testing;
using State = BaseMetricsGatherer::State;

struct Heights : MetricCollection {
  Heights() {
    // The collection is given the address of its own member, so a Heights has to stay where it was
    // built.
    metrics_ = {&height};
    EnableDataGathering(true);
  }
  ListEngineMetric height{"Height"};
};

struct HeightGatherer : MetricsGatherer<MetricsGathererData, Heights> {
  int GetPlayerScore() override { return 0; }
  float GetPlayerScoreRatio() override { return 1; }
  int GetMaxPossibleScore() override { return -1; }
  // Reads the current data, which starts again from zero under a stash.
  level::GameValues GetGameStats() override { return {{"active", CurrentData().TimeActive}}; }
  ScorerPtr GetLiveMetricScorer(const std::string& id) override { return Retained(Mean(id, 1)); }
  std::vector<level::ResultScreenScorerWithLayout> GetScorersWithLayout() override {
    return {Mean("height", 1).WithLayout(), Mean("hidden", 2).WithSufficientData(false),
            Mean("negative", -1).WithLayout(), Mean(MetricId::MG_CLIMBING_METRIC_SPEED, 0.01f).WithLayout()};
  }
  std::unique_ptr<Heights> InstantiateMetrics() override { return std::make_unique<Heights>(); }
  SimpleMetricsScorer Mean(std::string id, float unit) {
    return CurrentMetrics().height.GetNormalizedAverageScorer(id, unit);
  }
};

class GathererTest : public test::SceneTest {
 protected:
  GathererTest() {
    Instantiate([this](SceneObject& root) { gatherer = root.Add<HeightGatherer>(); });
    Step();
  }
  void Measure(float height, int seconds) {
    gatherer->OnPublicEvent(test::MetricResult({{"Height", height}}));
    Step(seconds * 4, 0.25);
  }

  Ref<HeightGatherer> gatherer;
};

TEST_F(GathererTest, ResultsAreTheLevelsOwnEvenUnderNestedCards) {
  Measure(9, 1);  // Still paused.
  gatherer->Resume();
  Measure(0.5f, 2);
  gatherer->Pause();
  // What follows belongs to the stash: 0.1 for three seconds reaches the practice scorer, but
  // neither the level's average nor its active time.
  gatherer->Stash(true);
  Measure(0.1f, 3);
  const ScorerPtr practice = gatherer->GetLiveMetricScorer("height");
  gatherer->Stash(true);

  EXPECT_EQ(gatherer->GetTimeActive(), 2);
  // The second stash is already open, so CurrentData shows 0 s, yet the level log must report the
  // level's 2 s.
  EXPECT_EQ(gatherer->GetGameStatsForLevelLog().At("active"), level::GameValue(2.0));
  // Three of the four scorers are logged; "hidden", marked as lacking data, is left out.
  EXPECT_THAT(gatherer->GetScorersForLevelLog(),
              ElementsAre(FieldsAre("height", _, 0.5f, _, _), FieldsAre("negative", _, _, _, _), _));
  EXPECT_EQ(gatherer->GetAveragePlayerAnalyticsPerformance(), 0.375f);
  EXPECT_EQ(gatherer->CurrentData().TimeActive, 0);

  // Only two stashes are open, so the third call must change nothing.
  for (int i = 0; i < 3; ++i) gatherer->Unstash();
  EXPECT_EQ(gatherer->GetState(), State::Paused);
  EXPECT_EQ(gatherer->GetGatheringState(), BaseMetricsGatherer::GatheringState::Default);
  EXPECT_EQ(practice->GetScore(), 0.1f);

  gatherer->Resume();
  gatherer->StopClock();
  Measure(0.5f, 1);
  gatherer->Finish();
  gatherer->Resume();
  Measure(9, 1);
  // Active time is 2 + 1 s. The clock has 2 s plus the 3 s under the stash, but not the second
  // after StopClock. The second before the first Resume and the one after Finish count in neither.
  EXPECT_EQ(gatherer->GetTimeActive(), 3);
  EXPECT_EQ(gatherer->GetClock(), 5);
  EXPECT_EQ(gatherer->Mean("height", 1).GetScore(), 0.5f);
}

TEST_F(GathererTest, WarnsWhenThePlayerWasInterferedWithForLong) {
  const auto interfere = [&](int person, float level, int seconds) {
    engine::MultiPoseInterferenceIndicatorResult result;
    auto& indicator = result.MutableInterferences().emplace_back();
    indicator.SetPoseLabel(person);
    indicator.SetInterference(level);
    gatherer->OnPublicEvent(result);
    Step(seconds * 4, 0.25);
    return gatherer->ConfigureResultScreen().GameWarning().has_value();
  };
  gatherer->Resume();
  EXPECT_FALSE(interfere(7, 2, 4));  // Nobody has been seen yet.
  engine::KeyPointPose2dResult seen;
  seen.SetCamera(test::PlainCamera());
  seen.SetLandmarks(test::BlockAt({{engine::LandmarkDefinition::LeftHip, {}}}, {.label = 7}));
  seen.MutableRelevantObjectIndices() = {0};
  gatherer->OnPublicEvent(*test::Delivered(seen));
  EXPECT_FALSE(interfere(8, 2, 4));
  EXPECT_FALSE(interfere(7, 1, 1));
  EXPECT_FALSE(interfere(7, 2, 1));
  EXPECT_TRUE(interfere(7, 2, 1));
  // Just the three one-second calls for label 7 count, at level 1 and level 2 alike. The
  // four-second calls add nothing: one came before label 7 was seen, the other was for label 8.
  EXPECT_EQ(gatherer->GetTimeInterferenceYellow(), 3);
}

}  // namespace
}  // namespace orvessa::missions
