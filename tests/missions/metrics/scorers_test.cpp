/*
 * Checks how scorers turn metric values into raw scores, limited scores, result cards and stored
 * metric records. Small fixed-value scorers feed the composite ones, so the expected numbers can
 * be worked out by hand. A composite's layout is then added to a result screen configuration and
 * read back as a card variant, while its records come from ToMetricLogs. The last test leaves
 * scoring aside and checks that metric ids lead to metadata and to texts in three languages.
 */
#include "catalog/localization/localization_manager.h"
#include "catalog/metadata/metadata_service.h"
#include "level/results/result_screen_configuration.h"
#include "missions/metrics/families/count_metric.h"
#include "missions/metrics/scorers/combining_scorers.h"
#include "missions/metrics/scorers/ratio_scorers.h"
#include "support/metric_results.h"
#include "support/scene_test.h"

namespace orvessa::missions {
namespace {

using namespace ::testing;
using ScorersTest = test::SceneTest;

// Gives the same score for whichever bucket is asked, so a composite's result depends just on how
// it combines its parts.
SimpleMetricsScorer Fixed(std::string id, float score) {
  return {std::move(id), [=](MetricBucket) { return score; }};
}

// Supplies a time without running a clock; the ratio scorers below take it as their numerator or
// denominator.
SimpleMetricHasTime Lasting(float seconds) {
  return SimpleMetricHasTime([=](MetricBucket) { return seconds; });
}

TEST_F(ScorersTest, AWeightedAverageShowsAndStoresItsPartsAheadOfItself) {
  // No weights are given here and the parts count equally: (0.5 + 1) / 2 = 0.75, shown as 75. Only
  // the first part has a short label, so the second shows that the label falls back to the title
  // key, "b_title".
  const WeightedAverageScorer average("gliding_quality", Fixed("a", 0.5f).WithShortLabel("first"), Fixed("b", 1));
  level::ResultScreenConfiguration screen;
  // The three layouts land in the widget list in this order, and each becomes another variant
  // type. The std::get calls below throw if a layout yields the wrong kind of card.
  screen.AddAll({average.WithLayout(), average.WithLayout(LevelOfDetail::Sparse), average.WithSufficientData(false)});
  const auto& cards = screen.WidgetConfigurations();
  const auto& detailed = std::get<level::ManyNumberWidgetConfiguration>(cards.at(0));
  EXPECT_EQ(detailed.overallScore, 75);
  EXPECT_THAT(detailed.rawScores, ElementsAre(FieldsAre("first", 50), FieldsAre("b_title", 100)));
  EXPECT_EQ(std::get<level::NumberWidgetConfiguration>(cards.at(1)).intValue, 75);
  EXPECT_EQ(std::get<level::NotEnoughDataWidgetConfiguration>(cards.at(2)).infoKey, "gliding_quality_info");
  // The parts come before the average, and the fourth field tells them apart: 0 for a part, 1 for
  // the combined score. The average itself carries no raw data.
  EXPECT_THAT(average.ToMetricLogs(), ElementsAre(FieldsAre("a", 0.5f, 0.5f, 0, _), FieldsAre("b", 1, 1, 0, _),
                                                  FieldsAre("gliding_quality", 0.75f, 0.75f, 1, Eq(std::nullopt))));

  // (100 * 1 + 300 * 3) / (1 + 3) = 250. The raw score keeps that value, while GetScore limits it
  // to 1.
  const auto large = WeightedAverageScorer("id").Add(Fixed("a", 100), 1).Add(Fixed("b", 300), 3);
  EXPECT_EQ(large.GetRawScore(), 250);
  EXPECT_EQ(large.GetScore(), 1);
  // A total weight of zero must give 0; a plain division would be 0 / 0 and yield NaN.
  EXPECT_EQ(WeightedAverageScorer("id").Add(Fixed("a", 1), 0.0f).GetScore(), 0);
}

TEST_F(ScorersTest, RatiosGuardTheirDivisions) {
  using enum WeightedTimeScorer::Mode;
  // NegativeTime counts the share of time that was not spent badly: 1 - 4 / 10 = 0.6.
  EXPECT_EQ(WeightedTimeScorer("id", Lasting(10), Lasting(4), NegativeTime).GetScore(), 0.6f);
  // With a total time of zero there is nothing to divide by. The score is still a usable 1, and
  // HasData is what tells callers that nothing was measured.
  const WeightedTimeScorer timeless("id", Lasting(0), Lasting(4), PositiveTime);
  EXPECT_EQ(timeless.GetScore(), 1);
  EXPECT_FALSE(timeless.HasData());

  SimpleCountMetric three, one;
  three.EnableDataGathering();
  one.EnableDataGathering();
  three.Inc(3);
  one.Inc();
  // The raw value is 3 and the limited score 1, which shows that the second count is divided by
  // the first: 3 / 1.
  const CountRelationScorer share("id", one, three, CountRelationScorer::Mode::PositiveCount);
  EXPECT_THAT(share.ToMetricLogs(), ElementsAre(FieldsAre("id", 3, 1, 0, _)));

  // Without a time the rate falls back to 1 and reports no data, like the timeless scorer above.
  auto rate = TimeWeightedCountScorer("id").Add(three).Add(one, 2).WithBalancingFactor(10);
  EXPECT_EQ(rate.GetScore(), 1);
  EXPECT_FALSE(rate.HasData());
  // WithTime changes rate itself, which is why it is not const and why the record read next
  // already holds the time of 50.
  EXPECT_FLOAT_EQ(rate.WithTime(Lasting(50)).GetRawScore(), 0.8f);
  // Both sides are compared as parsed maps, so spacing in the literal does not matter. The counts
  // were given no id and are stored with a null one.
  EXPECT_EQ(
      *rate.ToMetricLogs().at(0).rawData,
      cloud::ParseJson(R"({"time":50.0,"data":[{"id":null,"cnt":3,"weight":1.0},{"id":null,"cnt":1,"weight":1.0}]})")
          .AsMap());

  // Stress is scored against the other bucket: 0.4 / 0.8 = 0.5 for this part. The second part is 0
  // / 0 and must count as 0, not NaN, so the mean is (0.5 + 0) / 2 = 0.25.
  const SimpleMetricsScorer halves("a",
                                   [](MetricBucket bucket) { return bucket == MetricBucket::Stressed ? 0.4f : 0.8f; });
  EXPECT_EQ(StressScorer("id").Add(halves).Add(Fixed("b", 0)).GetScore(), 0.25f);
}

TEST_F(ScorersTest, AScorerWithoutDataShowsNotEnoughDataAndStoresNoRecord) {
  using enum WeightedTimeScorer::Mode;
  // A total time of zero leaves this scorer without data, although its score is still a number.
  const WeightedTimeScorer unmeasured("a", Lasting(0), Lasting(0), NegativeTime);
  const WeightedTimeScorer measured("b", Lasting(10), Lasting(4), NegativeTime);
  // Has both a custom card and no data. The missing data must win, so the callback that adds the
  // "custom" percentage leaves no card on the screen.
  const auto pictured =
      Fixed("c", 1)
          .WithHasData([](MetricBucket) { return false; })
          .WithResultScreenConfiguration(
              [](const IMetricsScorer&, level::ResultScreenConfiguration& config, level::ResultScreenLayoutConfig) {
                config.AddPercentageResult("custom", "", "", 1);
              });
  // One part with data is enough for the average to count as measured; with none, as in the next
  // scorer, it does not.
  const WeightedAverageScorer average("gliding_quality", unmeasured, measured);
  const WeightedAverageScorer empty("gliding_quality", unmeasured, pictured);

  level::ResultScreenConfiguration screen;
  screen.AddAll({unmeasured.WithLayout(), pictured.WithLayout(), empty.WithLayout(), average.WithLayout()});
  const auto& cards = screen.WidgetConfigurations();
  for (int i : {0, 1, 2}) EXPECT_TRUE(std::holds_alternative<level::NotEnoughDataWidgetConfiguration>(cards.at(i)));
  // The unmeasured part still takes part with its fallback score of 1: (1 + 0.6) / 2 = 0.8.
  // Leaving it out would show 60.
  EXPECT_EQ(std::get<level::ManyNumberWidgetConfiguration>(cards.at(3)).overallScore, 80);

  EXPECT_THAT(unmeasured.ToMetricLogs(), IsEmpty());
  EXPECT_THAT(empty.ToMetricLogs(), IsEmpty());
  // The unmeasured part adds no record of its own even though it influenced the average stored
  // after it.
  EXPECT_THAT(average.ToMetricLogs(),
              ElementsAre(FieldsAre("b", 0.6f, 0.6f, _, _), FieldsAre("gliding_quality", _, _, _, _)));
}

TEST_F(ScorersTest, PercentagesRoundHalvesToEvenAndOnlySingleOnesAreClamped) {
  // 0.125 becomes 12.5 and rounds to the even 12, where rounding halves up would give 13; 1.5 goes
  // to 2 by the same rule. The last two pairs lie outside 0 to 1 and are limited to 100 and 0.
  for (const auto& [score, shown] : {std::pair(0.125f, 12), {0.995f, 100}, {0.015f, 2}, {1.2f, 100}, {-0.1f, 0}}) {
    level::ResultScreenConfiguration screen;
    screen.Add(Fixed("id", score));
    EXPECT_EQ(std::get<level::NumberWidgetConfiguration>(screen.WidgetConfigurations().at(0)).intValue, shown);
  }
  level::ResultScreenConfiguration screen;
  // The multi-number card takes its values as they are, so 1.5 becomes 150 and -0.2 becomes -20.
  // Game statistics are formatted by the type of the value: a bool and an enum turn into keys to
  // be localized, a float gets two decimals and an int is printed plainly.
  screen.AddMultiPercentageResult("t", "s", "i", 1.5f, {{"a", -0.2f}}, false, {}, false)
      .AddAllGameStats({{"a", true}, {"b", 0.5f}, {"c", 7}, {"d", Handedness::Right}});
  const auto& card = std::get<level::ManyNumberWidgetConfiguration>(screen.WidgetConfigurations().at(0));
  EXPECT_EQ(card.overallScore, 150);
  EXPECT_EQ(card.rawScores.at(0).value, -20);
  using enum level::ResultScreenConfiguration::ValueType;
  EXPECT_THAT(
      screen.GameStatistics(),
      ElementsAre(FieldsAre("a", "settings_on", LocalizedString, false), FieldsAre("b", "0.50", Default, false),
                  FieldsAre("c", "7", Default, false), FieldsAre("d", "generic_right", LocalizedString, false)));
}

TEST_F(ScorersTest, EveryMetricOfTheShippedGamesHasItsTextsInEveryLanguage) {
  using catalog::Language;
  // The service has to exist in the scene before Instance() is asked for it on the next line.
  Instantiate([](SceneObject& root) { root.Add<catalog::MetadataService>(); });
  const auto metadata = catalog::MetadataService::Instance();
  // These ids are named outright, so they are checked whatever the filter below selects. An id
  // that appears twice is merely checked twice.
  std::vector<std::string> ids{MetricId::METRIC_TASK_COMPLETION, MetricId::MG_CLIMBING_METRIC_ENDURANCE,
                               MetricId::MG_GLIDING_METRIC_EXCESSIVE_BENT_TIME, "mg_gliding_metric_arms_not_stretched"};
  for (const std::string_view id : MetricId::SupportedMetrics) {
    if (id.find("climbing") != id.npos || id.starts_with("gliding") || id.starts_with("bootshover") ||
        id.starts_with("puzzlegame") || id.starts_with("sidejump"))
      ids.emplace_back(id);
  }
  for (const std::string& id : ids) {
    EXPECT_TRUE(metadata->GetMetricById(metadata->SanitizeId(id))) << id;
    // The score plays no part here; the scorer is built for the text keys that it derives from the
    // id.
    const auto scorer = Fixed(id, 0);
    for (const auto& key : {scorer.GetMetricTitleKey(), scorer.GetMetricShortLabelKey(), scorer.GetMetricSubtitleKey(),
                            scorer.GetMetricInfoKey()}) {
      // The key is put in the set along with its three translations. A text that comes back as the
      // bare key, or that is the same in two languages, collapses in the set and leaves fewer than
      // four entries.
      std::set<std::string> texts{key};
      for (const Language language : {Language::English, Language::Hebrew, Language::Arabic}) {
        texts.insert(catalog::LocalizationManager::GetLocalizedStringForKey(key, language));
      }
      EXPECT_THAT(texts, SizeIs(4)) << key;
    }
  }
  // Two ids can share one title: the oxygen mode uses the key of the platform mode.
  EXPECT_EQ(MetricsHelper::GetTitleKeyForMetricId("bootshover_motor_control_oxygen_mode"),
            "bootshover_motor_control_platform_mode_title");
  EXPECT_FALSE(MetricsHelper::IsGraphable("climbing_speed_absolute"));
}

}  // namespace
}  // namespace orvessa::missions
