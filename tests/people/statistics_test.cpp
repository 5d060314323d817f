/*
 * Checks how play statistics are read and summed, first on hand-written records and then on those
 * the backend builds from stored plays. The record tests parse JSON into the statistics types, so
 * that lists can be cut short at will. The insight tests lay scores on chosen days and check
 * averages, regressions and date limits. The fixture's tests store level results and then ask for
 * a period or for the insights. Each write is awaited, because a period can only count plays that
 * were stored before it is read.
 */
#include "people/patients/patient_data.h"
#include "people/statistics/user_statistics_manager.h"
#include "platform/core/calendar_period.h"
#include "platform/core/time.h"
#include "support/log_capture.h"
#include "support/people_test.h"

namespace orvessa::people {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

template <class T>
T Read(const char* json) {
  // The JSON goes through the same field map conversion as a document, so a missing field or a
  // short list reaches the record type as it stands.
  return cloud::FromFields<T>(cloud::ParseJson(json).AsMap());
}

// The optional is dereferenced unchecked, so the text must be a valid ISO 8601 time.
DateTime At(const char* text) { return *DateTime::ParseIso8601(text); }

TEST(StatisticsRecords, CountsAndTimesReadNeutrallyWhereListsFallShort) {
  const auto period = Read<AggregatedStatistics>(R"({
      "games": {"climbing": {"pt": [120.5]}, "gliding": {"pt": [1, 2, 3]}},
      "difficultyPlaytime": {"2": [10, 3, 0], "4": [1, 1, 1]},
      "levelData": {"a": [{"count": [4, 1], "time": [3, 4]}, {"count": [3, 1, 0], "handedness": "Left"}],
                    "b": [{"count": [0, 2, 2], "metrics": {"m": {"scores": {"0": [0.5, null]}, "trend": [0.2, 0.5]},
                                                            "n": {"trend": [0.2]}}}]}})");
  EXPECT_EQ(period.games.at("climbing").PlaytimeSuccess(), 120.5);
  EXPECT_EQ(period.games.at("climbing").PlaytimeFailed(), 0);
  EXPECT_EQ(period.games.at("climbing").PlaytimeTotal(), 120.5);
  EXPECT_EQ(period.games.at("gliding").PlaytimeTotal(), 6);
  // The five places are difficulties 1 to 5, so key "2" fills the second place. Failed picks entry
  // 1 of each list, here 3 and 1, while the totals below add whole lists: 10 + 3 + 0 = 13 and 1 +
  // 1 + 1 = 3. A difficulty without a list reads as 0.
  EXPECT_THAT(period.GetDifficultyPlaytimeSanitized(ScoreIndexType::Failed), ElementsAre(0, 3, 0, 1, 0));
  EXPECT_THAT(period.DifficultyPlaytimeTotal(), ElementsAre(0, 13, 0, 3, 0));

  const LevelData& shortCounts = period.levelData.at("a")[0];
  EXPECT_EQ(shortCounts.GetTotalGames(), 5);
  // A count list with fewer than three entries still adds up to a total, 4 + 1 = 5, but none of
  // its entries is reported as an outcome. The playtime lists above differ: a lone first entry
  // does count as success.
  EXPECT_EQ(shortCounts.GetSucceededGames() + shortCounts.GetFailedGames() + shortCounts.GetCanceledGames(), 0);
  EXPECT_EQ(shortCounts.GetTotalTime(), 7);

  const auto rows = period.ToLevelDataViewModel();
  ASSERT_EQ(rows.size(), 3u) << "one row for each aggregate";
  EXPECT_EQ(rows[1].levelId, "a");
  EXPECT_EQ(rows[1].handedness, "Left");
  EXPECT_TRUE(rows[1].IsCompleted() && rows[1].IsFailed() && !rows[1].IsCanceled());
  EXPECT_TRUE(rows[2].IsCanceled() && !rows[2].IsCompleted());
  const LevelDataViewModel single{{{4}}};
  EXPECT_FALSE(single.IsFailed() || single.IsCanceled()) << "a short list answers, and does not fail";

  const auto& metrics = period.levelData.at("b")[0].metrics;
  // The ratio is the first trend entry, and it is only given when the trend has at least two
  // entries; "n" has one and reads 0.
  EXPECT_EQ(metrics.at("m").GetMetricScoreRatio(), 0.2);
  EXPECT_EQ(metrics.at("n").GetMetricScoreRatio(), 0);
  // A null score stays in the list as an empty optional, so positions are kept. A metric without
  // any scores gives a null pointer instead of an empty list, and callers must check for it.
  EXPECT_THAT(*metrics.at("m").GetMetricScoresForCompletedLevels(), ElementsAre(0.5, std::nullopt));
  EXPECT_EQ(metrics.at("n").GetMetricScoresForCompletedLevels(), nullptr);
}

TEST(StatisticsRecords, ADamagedDifficultyListGivesZerosWithAWarning) {
  test::LogCapture log;
  const auto period = Read<AggregatedStatistics>(R"({"difficultyPlaytime": {"1": [5], "3": [1, 2, 3]}})");
  // One short list voids the whole answer: difficulty 3 has a canceled time of 3, yet all five
  // places are 0. Entry 0 exists in both lists, so the Succeeded call below answers in full and
  // adds no second warning.
  EXPECT_THAT(period.GetDifficultyPlaytimeSanitized(ScoreIndexType::Canceled), ElementsAre(0, 0, 0, 0, 0));
  EXPECT_THAT(period.GetDifficultyPlaytimeSanitized(ScoreIndexType::Succeeded), ElementsAre(5, 0, 1, 0, 0));
  EXPECT_EQ(log.Count("has no entry 2"), 1);
}

// Puts each value the given number of days before one fixed afternoon and keeps the order of the
// arguments, so that a test can pass points unsorted.
ScoreSeries Series(std::vector<std::pair<int, double>> daysBackAndValues) {
  std::vector<ScoreDataInsight> points;
  for (const auto& [days, value] : daysBackAndValues) {
    points.push_back({At("2026-03-02T15:00:00Z").AddDays(-days), value});
  }
  return {{"m", points}};
}

TEST(Insights, ProgressionWindowsCountBackFromTheNewestDay) {
  struct Case {
    std::vector<std::pair<int, double>> points;
    std::array<double, 10> windows;
  };
  // Marks a window that has no average, which keeps it distinct from a real average of 0.
  constexpr double _ = -1;
  for (const Case& c : {
           // Days 0, 1 and 2 share the first window, (0.3 + 0.6 + 0.9) / 3 = 0.6, and day 10 falls
           // into the second. The unsorted case further down shows that day 6 still belongs to the
           // first window: (0.4 + 0.2 + 0.3) / 3 = 0.3.
           Case{{{0, 0.3}, {1, 0.6}, {2, 0.9}, {10, 0.2}}, {0.6, 0.2, _, _, _, _, _, _, _, _}},
           // A point that closes a window opens the next, however far back it lies.
           Case{{{0, 1}, {1, 1}, {14, 0.5}, {14, 0.5}, {14, 0.5}, {14, 0.5}, {14, 0.5}},
                {_, _, 0.5, _, _, _, _, _, _, _}},
           Case{{{6, 0.4}, {0, 0.2}, {3, 0.3}}, {0.3, _, _, _, _, _, _, _, _, _}},
           Case{{}, {_, _, _, _, _, _, _, _, _, _}},
       }) {
    ScoreSeries data = Series(c.points);
    EXPECT_THAT(InsightData::ComputeProgression(data, "m"), ElementsAreArray(c.windows));
  }
  ScoreSeries data = Series({{3, 0.3}, {0, 0.2}});
  EXPECT_THAT(InsightData::ComputeProgression(data, "other"),
              ElementsAreArray(std::array<double, 10>{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
  // The call sorts the caller's own series in place, so the point of day 0 moves ahead of the one
  // of day 3.
  InsightData::ComputeProgression(data, "m");
  EXPECT_EQ(data["m"][0].v, 0.2) << "the stored series is left newest first";
}

TEST(Insights, RegressionsNeedEnoughPointsAndDays) {
  test::LogCapture log;
  const DateTime now = At("2026-03-02T16:00:00Z");
  // Three points over six days are refused, and three over eight days are accepted below, so the
  // span matters as well as the number of points.
  EXPECT_FALSE(InsightData::CalcProgressionRegression(Series({{0, 1}, {3, 2}, {6, 3}}), "m", 14, now));
  EXPECT_EQ(log.Count("Cannot calculate regression"), 1);
  const auto fit = InsightData::CalcProgressionRegression(Series({{0, 3}, {4, 2}, {8, 1}}), "m", 14, now);
  ASSERT_TRUE(fit);
  // The slope is the rise over the whole span, from 1 to 3, and not the 0.25 per day.
  EXPECT_DOUBLE_EQ(fit->slope, 2);
  EXPECT_FALSE(InsightData::CalcProgressionRegression(Series({{0, 3}, {4, 2}, {15, 1}}), "m", 14, now))
      << "a point older than the days asked for is left out";
  EXPECT_FALSE(InsightData::CalcProgressionRegression({}, "m", 14, now));
}

TEST(Insights, ScoresByDateKeepThoseAfterTheDaysBeforeTodaysMidnight) {
  const DateTime midnight = Time::UtcNow().StartOfDay();
  std::vector<ScoreDataInsight> points{
      {midnight.AddDays(-7), 1}, {midnight.AddDays(-7).AddSeconds(1), 2}, {midnight.AddSeconds(60), 3}};
  // The view model keeps a pointer to the points, so the vector must outlive it.
  const ProgressionMetricViewModel progression{"m", &points};
  // Zero days means no limit, which is also why the regression over 0 days below sees all three
  // points.
  EXPECT_EQ(progression.GetScoresByDate(0).size(), 3u);
  const auto lastWeek = progression.GetScoresByDate(7);
  ASSERT_EQ(lastWeek.size(), 2u) << "a point exactly seven days before today's midnight is dropped";
  EXPECT_EQ(lastWeek[0].v, 2);
  EXPECT_FALSE(progression.TryCalculateLinearRegression(7)) << "two points are too few";
  EXPECT_TRUE(progression.TryCalculateLinearRegression(0));
}

class StatisticsTest : public test::PeopleTest {
 protected:
  /// Today, at the tests' clock, and days before it.
  static void Store(const PatientViewModel* patient, const char* level, const char* status, double playtime,
                    double daysBack = 0, std::vector<std::pair<const char*, double>> metrics = {}) {
    // Without metrics the field is stored as an empty array, not left out.
    cloud::Array scores;
    for (const auto& [id, score] : metrics) scores.push_back(cloud::Map{{"metricId", id}, {"score", score}});
    Await(PlayerSubCollection(patient, "LevelResultLogs")
              ->Document()
              .Set({{"level", cloud::Map{{"levelId", level}, {"gameId", "climbing"}}},
                    {"status", status},
                    {"playtime", playtime},
                    {"finishedAt", Time::UtcNow().AddDays(-daysBack)},
                    {"metrics", std::move(scores)}}));
  }
  static std::optional<AggregatedStatistics> Period(CalendarPeriod period, const PatientPtr& patient = nullptr,
                                                    DateTime day = Time::UtcNow()) {
    return Await(UserStatisticsManager::GetAggregatedResultLevelLogs(PeriodKey(day, period),
                                                                     std::string(PeriodName(period)), patient));
  }
};

TEST_F(StatisticsTest, ReadsThePeriodsAndInsightsThatTheBackendWrites) {
  // Level "a" gets 4 plays of 20 s and level "b" 4 of 17.625 s, so 80 + 70.5 = 150.5 s. These
  // numbers are exact in binary, which lets the sums below be compared for equality.
  for (const char* status : {"Success", "Success", "Success", "Failed"})
    Store(nullptr, "a", status, 20, 0, {{"climbing_speed_absolute", 0.4}});
  for (const char* status : {"Failed", "Failed", "Cancelled", "Cancelled"}) Store(nullptr, "b", status, 17.625);

  const auto week = Period(CalendarPeriod::Weekly);
  ASSERT_TRUE(week);
  int plays = 0, succeeded = 0, failed = 0;
  double seconds = 0;
  for (const LevelDataViewModel& row : week->ToLevelDataViewModel()) {
    plays += row.GetTotalGames(), succeeded += row.GetSucceededGames();
    // Failed and canceled plays are counted together: 1 from "a" and 2 + 2 from "b" make 5.
    failed += row.GetFailedGames() + row.GetCanceledGames(), seconds += row.GetTotalTime();
  }
  EXPECT_EQ(std::tie(plays, succeeded, failed, seconds), std::make_tuple(8, 3, 5, 150.5));
  EXPECT_EQ(week->games.at("climbing").PlaytimeTotal(), 150.5);

  EXPECT_FALSE(Period(CalendarPeriod::Daily, nullptr, Time::UtcNow().AddDays(-1))) << "a day without plays";

  auto insights = Await(UserStatisticsManager::GetInsights(nullptr));
  ASSERT_TRUE(insights);
  EXPECT_EQ(insights->streak, 1);
  auto progression = insights->ToProgressionMetricViewModels();
  ASSERT_EQ(progression.size(), 1u);
  EXPECT_EQ(progression[0].metricId, "climbing_speed_absolute");
  // Only the four plays of level "a" carry a metric, and each scored 0.4, so all four count as
  // below the threshold.
  EXPECT_THAT(insights->ToImproveMetricViewModel(),
              ElementsAre(testing::Field(&ToImproveMetricViewModel::belowThresh, 4)));
}

TEST_F(StatisticsTest, APatientsStatisticsAreThePatientsOwn) {
  const PatientPtr patient = AddPatient();
  Store(patient.get(), "a", "Success", 30);
  // The same level is played by both players with opposite outcomes, so any mixing of the two
  // would show in the counts.
  Store(nullptr, "a", "Failed", 10);
  EXPECT_EQ(Period(CalendarPeriod::Monthly, patient)->levelData.at("a")[0].count, (std::vector{1, 0, 0}));
  EXPECT_EQ(Period(CalendarPeriod::Monthly)->levelData.at("a")[0].count, (std::vector{0, 1, 0}));
  EXPECT_THROW(Await(UserStatisticsManager::GetInsights(std::make_shared<PatientViewModel>())), cloud::Error)
      << "a patient without an id has no statistics";
}

}  // namespace
}  // namespace orvessa::people
