#include <map>
#include <random>
#include <ranges>
#include <thread>

#include "backend/jobs/basic_progress.h"
#include "backend/jobs/recently_written.h"
#include "backend/jobs/result_statistics.h"
#include "support/backend_test.h"
#include "support/forwarding_store.h"

namespace orvessa::cloud {
namespace {

/// The clock of the tests stands on Monday 2026-03-02, 09:00 UTC.
class StatisticsTest : public test::BackendTest {
 protected:
  StatisticsTest() { Await(Client().Auth().SignInAnonymously()); }

  struct Play {
    const char* level = "climbing_bombs1";
    const char* status = "Success";
    const char* finishedAt = "2026-03-02T08:00:00Z";
    double playtime = 30;
    std::vector<std::pair<const char*, double>> metrics = {};
    const char* handedness = "Left";
    int flags = 0;
  };

  static DocumentReference Store(const Play& play) {
    Array metrics;
    for (const auto& [id, score] : play.metrics) metrics.push_back(Map{{"metricId", id}, {"score", score}});
    const DocumentReference result = Client().Documents().Collection("UserData/u1/LevelResultLogs").Document();
    Await(result.Set({{"level", Map{{"levelId", play.level},
                                    {"gameId", "climbing"},
                                    {"modeId", "mode_climbing2"},
                                    {"difficulty", 2.2},
                                    {"handedness", play.handedness}}},
                      {"status", play.status},
                      {"playtime", play.playtime},
                      {"score", 10},
                      {"flags", play.flags},
                      {"inSession", (play.flags & 1) != 0},
                      {"finishedAt", *DateTime::ParseIso8601(play.finishedAt)},
                      {"metrics", std::move(metrics)}}));
    return result;
  }

  /// The field at a dotted path, in which a number picks an item of a list.
  std::string Json(std::string_view document, std::string_view field) const {
    Value value = server->Get("UserData/u1/Statistics/" + std::string(document)).value_or(Map());
    for (const auto name : std::views::split(field, '.')) {
      const std::string_view step(name.begin(), name.end());
      if (const auto* items = value.TryGet<Array>()) {
        const std::size_t index = std::stoul(std::string(step));
        value = index < items->size() ? Value((*items)[index]) : Value();
      } else if (const auto* fields = value.TryGet<Map>(); fields && fields->contains(step)) {
        value = Value(fields->find(step)->second);
      } else {
        value = nullptr;
      }
    }
    return ToJson(value);
  }
  /// What the app reads: without the backend's ledger, which notes when it last counted.
  Map Statistics() const {
    Map documents = server->Dump("UserData/u1/Statistics");
    std::erase_if(documents,
                  [](const auto& document) { return document.first.find("/Statistics/Ledger") != std::string::npos; });
    return documents;
  }
  Map Alerts() const { return server->Dump("UserData/u1/Alerts"); }
};

TEST_F(StatisticsTest, EachPeriodCountsItsPlaysByOutcomeAndHand) {
  Store({.playtime = 40, .metrics = {{"m1", 0.8}}});
  Store({.status = "Failed",
         .finishedAt = "2026-03-01T10:00:00Z",
         .playtime = 10.5,
         .metrics = {{"m1", 0.2}, {"m2", 0.4}}});
  Store({.status = "Cancelled", .finishedAt = "2026-02-27T10:00:00Z", .playtime = 5, .handedness = "Right"});
  Store({.finishedAt = "2026-03-01T11:00:00Z", .flags = /*as a guest*/ 2});

  const std::string month = "AggregatedResultLevelLogs/Monthly/2026-03";
  EXPECT_EQ(Json(month, "levelData.climbing_bombs1"),
            R"([{"count":[1,1,0],"handedness":"Left","metrics":{)"
            R"("m1":{"scores":{"0":[0.8],"1":[0.2],"2":[]},"trend":[0.0,0.8]},)"
            R"("m2":{"scores":{"0":[null],"1":[0.4],"2":[]},"trend":[0.0,0.0]}},)"
            R"("scores":{"0":[10],"1":[10],"2":[]},"time":[40.0,10.5,0.0]}])");
  EXPECT_EQ(Json(month, "games"), R"({"climbing":{"pt":[40.0,10.5,0.0]},"mode_climbing2":{"pt":[40.0,10.5,0.0]}})");
  EXPECT_EQ(Json(month, "difficultyPlaytime"), R"({"2":[40.0,10.5,0.0]})");
  const Value skills = server.Field("UserData/u1/Statistics/" + month, "skills");
  ASSERT_FALSE(skills.AsMap().empty()) << "the skills database lists skills of mode_climbing2";
  for (const auto& [skill, time] : skills.AsMap()) EXPECT_EQ(ToJson(time), R"({"pt":[40.0,10.5,0.0]})") << skill;

  EXPECT_EQ(Json("AggregatedResultLevelLogs/Daily/2026-03-02", "levelData.climbing_bombs1.0.count"), "[1,0,0]");
  EXPECT_EQ(Json("AggregatedResultLevelLogs/Weekly/2026-W10", "levelData.climbing_bombs1.0.count"), "[1,0,0]");
  // Sunday 1 March and Friday 27 February share a week; each hand has an entry of its own.
  EXPECT_EQ(
      Json("AggregatedResultLevelLogs/Weekly/2026-W9", "levelData.climbing_bombs1"),
      R"([{"count":[0,1,0],"handedness":"Left","metrics":{)"
      R"("m1":{"scores":{"0":[],"1":[0.2],"2":[]},"trend":[0.0,0.0]},)"
      R"("m2":{"scores":{"0":[],"1":[0.4],"2":[]},"trend":[0.0,0.0]}},)"
      R"("scores":{"0":[],"1":[10],"2":[]},"time":[0.0,10.5,0.0]},)"
      R"({"count":[0,0,1],"handedness":"Right","metrics":{},"scores":{"0":[],"1":[],"2":[10]},"time":[0.0,0.0,5.0]}])");
  EXPECT_EQ(Json("AggregatedResultLevelLogs/Monthly/2026-02", "levelData.climbing_bombs1.0.count"), "[0,0,1]");
  EXPECT_EQ(Json("AggregatedResultLevelLogs/Daily/2026-03-01", "levelData.climbing_bombs1.0.count"), "[0,1,0]")
      << "a guest's play counts nowhere";
}

TEST_F(StatisticsTest, RecountingChangesNothingAndAMovedPlayMovesItsCounts) {
  const DocumentReference moved = Store({.playtime = 40, .metrics = {{"m1", 0.8}}});
  Store({.finishedAt = "2026-03-02T07:00:00Z", .playtime = 20, .metrics = {{"m1", 0.4}}});
  // The line through the succeeded plays' scores, oldest first, over x from 0 to 1.
  const std::string trend = "levelData.climbing_bombs1.0.metrics.m1.trend.";
  EXPECT_NEAR(std::stod(Json("AggregatedResultLevelLogs/Daily/2026-03-02", trend + "0")), 0.4, 1e-12);
  EXPECT_NEAR(std::stod(Json("AggregatedResultLevelLogs/Daily/2026-03-02", trend + "1")), 0.4, 1e-12);

  const Map before = Statistics();
  Await(moved.Update("userFeelingFeedbackSelection", 2));
  EXPECT_EQ(Statistics(), before);

  Await(moved.Update("finishedAt", *DateTime::ParseIso8601("2026-01-30T12:00:00Z")));
  EXPECT_EQ(Json("AggregatedResultLevelLogs/Daily/2026-03-02", "levelData.climbing_bombs1.0.time"), "[20.0,0.0,0.0]");
  EXPECT_EQ(Json("AggregatedResultLevelLogs/Daily/2026-01-30", "levelData.climbing_bombs1.0.time"), "[40.0,0.0,0.0]");
  EXPECT_EQ(Json("AggregatedResultLevelLogs/Weekly/2026-W5", "levelData.climbing_bombs1.0.count"), "[1,0,0]");

  Await(moved.Update("finishedAt", *DateTime::ParseIso8601("2026-01-31T12:00:00Z")));
  EXPECT_FALSE(server->Get("UserData/u1/Statistics/AggregatedResultLevelLogs/Daily/2026-01-30"))
      << "a period left without plays has no document";
}

TEST_F(StatisticsTest, AWeekAroundANewYearHoldsItsPlaysUnderEachOfItsKeysWhicheverCameLast) {
  // Monday 29 December 2025 to Sunday 4 January 2026: "2025-W53" for its December days, "2026-W1" for the others.
  Store({.finishedAt = "2025-12-30T10:00:00Z"});
  Store({.finishedAt = "2026-01-02T10:00:00Z"});
  for (const char* week : {"2025-W53", "2026-W1"}) {
    EXPECT_EQ(Json(std::string("AggregatedResultLevelLogs/Weekly/") + week, "levelData.climbing_bombs1.0.count"),
              "[2,0,0]")
        << week;
  }
  // In 2022 the key "2022-W52" belongs to 1 and 2 January as well as to the week of 26 December.
  const DocumentReference december = Store({.finishedAt = "2022-12-27T10:00:00Z"});
  Store({.status = "Failed", .finishedAt = "2022-01-01T10:00:00Z"});
  EXPECT_EQ(Json("AggregatedResultLevelLogs/Weekly/2022-W52", "levelData.climbing_bombs1.0.count"), "[1,1,0]");
  EXPECT_EQ(Json("AggregatedResultLevelLogs/Weekly/2021-W52", "levelData.climbing_bombs1.0.count"), "[0,1,0]");
  Await(december.Delete());
  EXPECT_EQ(Json("AggregatedResultLevelLogs/Weekly/2022-W52", "levelData.climbing_bombs1.0.count"), "[0,1,0]");
}

TEST_F(StatisticsTest, AResultFromAClockFarOffCountsOnlyInItsPeriods) {
  Store({.finishedAt = "2026-03-02T08:00:00Z"});
  const Map insights = server->Get("UserData/u1/Statistics/Insights").value();
  Store({.finishedAt = "2031-05-05T10:00:00Z"});
  Store({.finishedAt = "1970-01-01T00:00:00Z"});
  EXPECT_EQ(log.Count("finished at 2031-05-05T10:00:00Z, after the present"), 1);
  EXPECT_EQ(log.Count("finished at 1970-01-01T00:00:00Z, long before"), 1);
  EXPECT_EQ(server->Get("UserData/u1/Statistics/Insights"), insights);
  EXPECT_EQ(Json("AggregatedResultLevelLogs/Daily/2031-05-05", "levelData.climbing_bombs1.0.count"), "[1,0,0]");
  EXPECT_EQ(Json("AggregatedResultLevelLogs/Weekly/1970-W1", "levelData.climbing_bombs1.0.count"), "[1,0,0]");
}

TEST_F(StatisticsTest, ADamagedResultIsLoggedAndTheOthersStillCount) {
  Store({.playtime = 40});
  const CollectionReference results = Client().Documents().Collection("UserData/u1/LevelResultLogs");
  Await(results.Document("no-time").Set({{"level", Map{{"levelId", "climbing_bombs1"}}}, {"finishedAt", "today"}}));
  Await(results.Document("no-level").Set({{"level", "climbing_bombs1"}, {"finishedAt", Time::UtcNow()}}));
  // Wrong kinds everywhere else: the play still happened, and counts with what can be read of it.
  Await(
      results.Document("odd").Set({{"level", Map{{"levelId", "climbing_bombs1"}, {"handedness", 7.5}}},
                                   {"finishedAt", Time::UtcNow()},
                                   {"status", 3},
                                   {"playtime", "long"},
                                   {"flags", "guest"},
                                   {"metrics", Array{"x", Map{{"metricId", "climbing_speed_absolute"}, {"score", "a"}},
                                                     Map{{"metricId", 5}, {"score", 0.5}}}}}));
  EXPECT_EQ(log.Count("has no level or finishing time that can be read"), 2);
  EXPECT_EQ(Json("AggregatedResultLevelLogs/Daily/2026-03-02", "levelData.climbing_bombs1"),
            R"([{"count":[1,0,0],"handedness":"Left","metrics":{},"scores":{"0":[10],"1":[],"2":[]},)"
            R"("time":[40.0,0.0,0.0]},{"count":[0,0,1],"handedness":"None","metrics":{},)"
            R"("scores":{"0":[],"1":[],"2":[0]},"time":[0.0,0.0,0.0]}])");
}

TEST_F(StatisticsTest, InsightsAndAlertsFollowThePlays) {
  constexpr const char* kQuality = "climbing_movement_quality";
  Store({.finishedAt = "2026-02-28T10:00:00Z", .metrics = {{kQuality, 0.2}}});
  Store({.finishedAt = "2026-03-01T10:00:00Z", .metrics = {{kQuality, 0.3}}, .flags = /*in session*/ 1});
  Store({.finishedAt = "2026-03-01T12:00:00Z", .metrics = {{kQuality, 0.4}, {"metric_left", 0.1}}});
  Store({.status = "Cancelled", .finishedAt = "2026-03-02T08:00:00Z", .metrics = {{kQuality, 0.0}}});
  // Long before the insights' ten weeks, which only the calendar and the time since the last session reach.
  Store({.finishedAt = "2025-12-01T10:00:00Z", .metrics = {{kQuality, 0.0}}, .flags = /*in session*/ 1});
  Store({.finishedAt = "2025-12-01T09:00:00Z", .flags = /*in session*/ 1});
  Store({.finishedAt = "2025-11-03T10:00:00Z", .flags = /*as a guest*/ 3});

  EXPECT_EQ(Json("Insights", "lastActiveDays"),
            R"(["2025-12-01T00:00:00Z","2026-02-28T00:00:00Z","2026-03-01T00:00:00Z","2026-03-02T00:00:00Z"])");
  EXPECT_EQ(Json("Insights", "inSessionDays"), R"(["2025-12-01T10:00:00Z","2026-03-01T10:00:00Z"])")
      << "a session's day holds the time of its last play in a session, whence the time since the last session counts";
  EXPECT_EQ(Json("Insights", "streak"), "3");
  EXPECT_EQ(Json("Insights", "metrics.climbing_movement_quality"),
            R"([{"d":"2026-02-28T10:00:00Z","v":0.2},{"d":"2026-03-01T10:00:00Z","v":0.3},)"
            R"({"d":"2026-03-01T12:00:00Z","v":0.4}])")
      << "a cancelled play measures nothing";
  EXPECT_EQ(Json("Insights", "metricsFocus.climbing_movement_quality"),
            R"([{"d":"2026-02-28T00:00:00Z","v":0.2},{"d":"2026-03-01T00:00:00Z","v":0.35}])");
  EXPECT_EQ(Json("Insights", "metricsFocus.metric_left"), "null") << "a sub-score that the app cannot name";
  EXPECT_EQ(
      Json("AggregatedResultLevelLogs/Daily/2026-03-01", "levelData.climbing_bombs1.0.metrics.metric_left.scores"),
      R"({"0":[null,0.1],"1":[],"2":[]})");
  EXPECT_EQ(log.Count("does not describe the metric metric_left"), 1);
  EXPECT_EQ(Json("Insights", "toImprove.climbing_bombs1"),
            R"([{"count":3,"handedness":"Left","metrics":{"climbing_movement_quality":{"belowThresh":3,)"
            R"("belowThreshRatio":1.0,"scores":[0.2,0.3,0.4]}},"played":"2026-03-02T08:00:00Z"}])");
  const std::string improved = "topImprovement.climbing_bombs1.0.metrics.climbing_movement_quality.";
  EXPECT_NEAR(std::stod(Json("Insights", improved + "slope")), 0.2, 1e-12);
  EXPECT_NEAR(std::stod(Json("Insights", improved + "r2")), 1, 1e-12);

  const Map alerts = Alerts();
  const std::string low = "UserData/u1/Alerts/low_climbing_bombs1_climbing_movement_quality_Left";
  const std::string improvedAlert = "UserData/u1/Alerts/improved_climbing_bombs1_climbing_movement_quality_Left";
  ASSERT_TRUE(alerts.contains(low));
  EXPECT_FALSE(alerts.contains(improvedAlert)) << "rising, but still short: no harder level yet";
  ASSERT_TRUE(alerts.contains("UserData/u1/Alerts/streak_3"));
  EXPECT_FALSE(alerts.contains("UserData/u1/Alerts/streak_7"));
  EXPECT_EQ(alerts.size(), 2u);
  EXPECT_EQ(ToJson(alerts.at(low)),
            R"({"body":[{"key":"alert_metric_low_info","parameters":[)"
            R"({"key":"level","localized":false,"value":"climbing_bombs1_name"},)"
            R"({"key":"metric","localized":false,"value":"climbing_movement_quality_title"},)"
            R"({"key":"percent","localized":true,"value":"100"}]}],)"
            R"("referencedLevelData":{"toImprove":[{"count":3,"difficulty":0.0,"handedness":"Left",)"
            R"("levelId":"climbing_bombs1"}]},"referencedLevels":["climbing_bombs1"],)"
            R"("suggestions":[{"description":{"key":"action_easier_level_info","parameters":[]},)"
            R"("title":{"key":"action_easier_level_title","parameters":[]}}],)"
            R"("title":{"key":"alert_metric_low_title","parameters":[]},"type":"Alert"})");

  // Three good plays: half the scores are still low; a fourth lifts the level out of the warning.
  for (int i = 0; i < 3; ++i) Store({.finishedAt = "2026-03-02T08:30:00Z", .metrics = {{kQuality, 0.9}}});
  EXPECT_TRUE(Alerts().contains(low));
  int heard = 0;
  const Subscription listener = Client().Documents().Document(low).Listen([&](const DocumentSnapshot&) { ++heard; });
  Settle();
  Store({.level = "climbing_bombs3", .finishedAt = "2026-03-02T08:35:00Z"});
  Settle();
  EXPECT_EQ(heard, 1) << "an alert that still holds is not written again";
  Store({.finishedAt = "2026-03-02T08:40:00Z", .metrics = {{kQuality, 0.9}}});
  EXPECT_FALSE(Alerts().contains(low));
  EXPECT_TRUE(Alerts().contains(improvedAlert));
  EXPECT_TRUE(Alerts().contains("UserData/u1/Alerts/streak_3")) << "an achievement stays";

  // Only the last ten plays count: after ten low ones, six good ones shed the warning that the older plays would keep.
  const std::string low2 = "UserData/u1/Alerts/low_climbing_bombs2_climbing_movement_quality_Left";
  for (int i = 0; i < 16; ++i) {
    const std::string time = fmt::format("2026-02-{:02}T10:00:00Z", 10 + i);
    if (i == 15) EXPECT_TRUE(Alerts().contains(low2)) << "half of the last ten are low";
    Store({.level = "climbing_bombs2", .finishedAt = time.c_str(), .metrics = {{kQuality, i < 10 ? 0.1 : 0.9}}});
  }
  EXPECT_FALSE(Alerts().contains(low2));
}

TEST_F(StatisticsTest, IdsFromDevicesStayInsideTheAlertsCollection) {
  for (int i = 0; i < 3; ++i) Store({.level = "../../x y", .metrics = {{"climbing_speed_absolute", 0.1}}});
  EXPECT_TRUE(Alerts().contains("UserData/u1/Alerts/low_______x_y_climbing_speed_absolute_Left"));
  EXPECT_EQ(Json("AggregatedResultLevelLogs/Daily/2026-03-02", "levelData"),
            Json("AggregatedResultLevelLogs/Weekly/2026-W10", "levelData"));
}

}  // namespace
}  // namespace orvessa::cloud

namespace orvessa::backend {
namespace {

using cloud::Array;
using cloud::Map;

/// Random histories counted in one result at a time, held to a recount from all the stored results: plays that arrive
/// out of order, several levels, hands and metrics, ties, weeks around a new year, a device whose clock is ahead, and a
/// present that moves on so that plays leave the insights' window and plays from ahead enter it; with what the jobs
/// keep between results and without.
TEST(StatisticsByIncrement, EqualARecountOfTheStoredResults) {
  const TemporaryFolder folder;
  const std::unique_ptr<Store> store = OpenSqliteStore(folder.Path() / "backend.db");
  const Registry registry = StandardRegistry();
  std::mt19937 random(20260302);
  const auto chance = [&](double p) { return std::uniform_real_distribution(0.0, 1.0)(random) < p; };
  const auto pick = [&](const auto& items) {
    return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(random)];
  };
  const std::array levels{"climb_1", "climb_2", "race_1"};
  const std::array hands{"Left", "Right", "None"};
  const std::array statuses{"Success", "Success", "Failed", "Cancelled"};
  const std::array metrics{"climbing_movement_quality", "climbing_speed_absolute", "a_sub_score"};
  const std::array modes{"mode_climbing2", "mode_climbing3", "mode_race2"};

  const std::string player = "UserData/u1";
  // As stored, byte for byte: the encoded splicing must write the very text that a recount writes.
  const auto statistics = [&] {
    std::map<std::string, std::string> documents;
    for (const std::string_view below : {"/Statistics", "/Alerts"}) {
      std::vector<std::string> paths;
      store->ForEachDocumentBelow(player + std::string(below),
                                  [&](cloud::StoredDocument document) { paths.push_back(std::move(document.path)); });
      for (std::string& path : paths) {
        std::string encoded = store->GetEncodedDocument(path).value();
        documents.emplace(std::move(path), std::move(encoded));
      }
    }
    return documents;
  };

  DateTime now = DateTime::FromUtc({2025, 11, 10, 9});
  std::vector<DateTime> finished;
  int checks = 0;
  for (int index = 0; index < 400; ++index) {
    now = now.AddSeconds(std::uniform_int_distribution(0, 5 * 3600)(random));
    DateTime at = now.AddSeconds(std::uniform_int_distribution(-100 * 86400, 3 * 86400)(random));
    if (!finished.empty() && chance(0.1)) at = pick(finished);
    finished.push_back(at);
    Array scores;
    for (const char* metric : metrics) {
      if (chance(0.6))
        scores.push_back(Map{{"metricId", metric}, {"score", std::uniform_real_distribution(0.0, 1.0)(random)}});
    }
    const Map fields{{"level", Map{{"levelId", pick(levels)},
                                   {"gameId", "climbing"},
                                   {"modeId", pick(modes)},
                                   {"difficulty", std::uniform_int_distribution(1, 5)(random)},
                                   {"handedness", pick(hands)}}},
                     {"status", pick(statuses)},
                     {"playtime", std::uniform_real_distribution(1.0, 300.0)(random)},
                     {"score", std::uniform_int_distribution(0, 100)(random)},
                     {"flags", chance(0.2) ? 1 : 0},
                     {"finishedAt", at},
                     {"metrics", std::move(scores)}};
    Workspace workspace(*store, registry, now);
    // Now and then the insights are read from their text, as by another server or after a restart.
    if (chance(0.3)) ForgetRecentStatistics();
    store->Transact(Store::Mode::Write, [&] {
      workspace.Set(fmt::format("{}/LevelResultLogs/r{}", player, index), fields);
      // Now and then a stored result moves or goes, which recounts what it touched.
      if (index > 10 && chance(0.03)) {
        const std::string other = fmt::format("{}/LevelResultLogs/r{}", player, index - 7);
        if (chance(0.5)) {
          workspace.Update(other, {{"finishedAt", now.AddDays(-3)}});
        } else {
          workspace.Apply(workspace.Preview({cloud::MutationKind::Delete, other}));
        }
      }
    });
    if (index % 20 != 19) continue;
    ++checks;
    std::map<std::string, std::string> counted, recounted;
    store->Transact(Store::Mode::Read, [&] { counted = statistics(); });
    struct Undo {};
    try {
      store->Transact(Store::Mode::Write, [&] {
        registry.recountStatistics(workspace, player);
        recounted = statistics();
        throw Undo{};
      });
    } catch (const Undo&) {
    }
    ASSERT_EQ(counted.size(), recounted.size()) << "after " << index + 1 << " results";
    for (const auto& [path, encoded] : recounted) {
      ASSERT_EQ(counted[path], encoded) << path << " after " << index + 1 << " results";
    }
  }
  EXPECT_EQ(checks, 20);
}

/// Plays day after day, as most players make them, add their days at the end of the stored ones, which are read from
/// their end only as far as the streak goes: what that writes is what a recount writes, byte for byte, with days
/// skipped (which end the streak), days of several plays, streaks that reach their alerts, and the insights read now
/// and then from their text, as by another server.
TEST(StatisticsByIncrement, PlaysDayAfterDayEqualARecount) {
  const TemporaryFolder folder;
  const std::unique_ptr<Store> store = OpenSqliteStore(folder.Path() / "backend.db");
  const Registry registry = StandardRegistry();
  std::mt19937 random(20261231);
  const auto chance = [&](double p) { return std::uniform_real_distribution(0.0, 1.0)(random) < p; };
  const std::string player = "UserData/u1";
  const auto stored = [&] {
    std::map<std::string, std::string> documents;
    for (const std::string_view below : {"/Statistics", "/Alerts"}) {
      std::vector<std::string> paths;
      store->ForEachDocumentBelow(player + std::string(below),
                                  [&](cloud::StoredDocument document) { paths.push_back(std::move(document.path)); });
      for (std::string& path : paths) documents.emplace(path, store->GetEncodedDocument(path).value());
    }
    return documents;
  };
  DateTime now = DateTime::FromUtc({2026, 1, 5, 9});
  int streaks = 0;
  for (int index = 0; index < 80; ++index) {
    now = chance(0.4) ? now.AddSeconds(1800) : now.AddDays(chance(0.9) ? 1 : 3);
    if (chance(0.3)) ForgetRecentStatistics();
    Workspace workspace(*store, registry, now);
    store->Transact(Store::Mode::Write, [&] {
      workspace.Set(fmt::format("{}/LevelResultLogs/r{}", player, index),
                    {{"level", Map{{"levelId", "climb_1"}, {"modeId", "mode_climbing2"}}},
                     {"status", "Success"},
                     {"playtime", 30.0},
                     {"finishedAt", now.AddSeconds(-60)},
                     {"metrics", Array{Map{{"metricId", "climbing_movement_quality"}, {"score", 0.5}}}}});
    });
    std::map<std::string, std::string> counted, recounted;
    store->Transact(Store::Mode::Read, [&] { counted = stored(); });
    struct Undo {};
    try {
      store->Transact(Store::Mode::Write, [&] {
        registry.recountStatistics(workspace, player);
        recounted = stored();
        throw Undo{};
      });
    } catch (const Undo&) {
    }
    ASSERT_EQ(counted, recounted) << "after " << index + 1 << " results";
    streaks = static_cast<int>(std::ranges::count_if(
        counted, [](const auto& document) { return document.first.find("/Alerts/streak_") != std::string::npos; }));
  }
  EXPECT_GE(streaks, 2);
}

/// Stored statistics in a form that cannot be counted on, as damage or another version may leave them, are recounted
/// from the stored results, so that no play is lost.
TEST(StatisticsByIncrement, ADocumentInAnotherFormIsRecountedFromTheResults) {
  const TemporaryFolder folder;
  const std::unique_ptr<Store> store = OpenSqliteStore(folder.Path() / "backend.db");
  const Registry registry = StandardRegistry();
  const DateTime now = DateTime::FromUtc({2026, 3, 2, 9});
  const std::string player = "UserData/u1";
  const auto statistics = [&] {
    Map documents;
    store->ForEachDocumentBelow(player + "/Statistics", [&](cloud::StoredDocument document) {
      documents.emplace(std::move(document.path), std::move(document.fields));
    });
    return documents;
  };
  int index = 0;
  const auto play = [&](const std::function<void(Workspace&)>& first) {
    Workspace workspace(*store, registry, now);
    store->Transact(Store::Mode::Write, [&] {
      first(workspace);
      workspace.Set(fmt::format("{}/LevelResultLogs/r{}", player, index),
                    {{"level", Map{{"levelId", index % 2 ? "climb_1" : "climb_2"}, {"modeId", "mode_climbing2"}}},
                     {"status", "Success"},
                     {"playtime", 30.0},
                     {"finishedAt", now.AddSeconds(-60 * index++)},
                     {"metrics", Array{Map{{"metricId", "climbing_movement_quality"}, {"score", 0.25}}}}});
    });
  };
  play([](Workspace&) {});
  for (const auto& [document, field] : {std::pair{"Insights", "metrics"},
                                        {"Insights", "skillsFocus"},
                                        {"Insights", "lastActiveDays"},
                                        {"Insights", "metrics.climbing_movement_quality"},
                                        {"AggregatedResultLevelLogs/Monthly/2026-03", "levelData"},
                                        {"Ledger/Weekly/2026-W10", "levels"}}) {
    play([&](Workspace& workspace) {
      const std::string path = player + "/Statistics/" + document;
      Map fields = workspace.Get(path).value();
      cloud::SetField(fields, field, Array{"another form"});
      store->PutDocument(path, fields);
    });
    Map counted = statistics(), recounted;
    struct Undo {};
    try {
      store->Transact(Store::Mode::Write, [&] {
        Workspace workspace(*store, registry, now);
        registry.recountStatistics(workspace, player);
        recounted = statistics();
        throw Undo{};
      });
    } catch (const Undo&) {
    }
    EXPECT_EQ(cloud::ToJson(counted), cloud::ToJson(recounted)) << document << " with " << field << " in another form";
  }
  EXPECT_EQ(cloud::ToJson(statistics()
                              .at(player + "/Statistics/AggregatedResultLevelLogs/Daily/2026-03-02")
                              .AsMap()
                              .at("levelData")
                              .AsMap()
                              .at("climb_1")
                              .AsArray()
                              .at(0)
                              .AsMap()
                              .at("count")),
            fmt::format("[{},0,0]", index / 2));

  // A level whose scores and metrics hold fewer plays than its counts and its ledger say, where the next play, the
  // latest, would go past their end.
  store->Transact(Store::Mode::Write, [&] {
    Workspace workspace(*store, registry, now);
    const std::string path = player + "/Statistics/AggregatedResultLevelLogs/Monthly/2026-03";
    Map fields = workspace.Get(path).value();
    Map& entry = *fields.at("levelData").TryGet<Map>()->at("climb_1").TryGet<Array>()->at(0).TryGet<Map>();
    entry.at("scores").TryGet<Map>()->at("0") = Array();
    entry.at("metrics") = Map();
    store->PutDocument(path, fields);
    workspace.Set(fmt::format("{}/LevelResultLogs/latest", player),
                  {{"level", Map{{"levelId", "climb_1"}, {"modeId", "mode_climbing2"}}},
                   {"status", "Success"},
                   {"playtime", 30.0},
                   {"finishedAt", now}});
  });
  {
    Map counted = statistics(), recounted;
    struct Undo {};
    try {
      store->Transact(Store::Mode::Write, [&] {
        Workspace workspace(*store, registry, now);
        registry.recountStatistics(workspace, player);
        recounted = statistics();
        throw Undo{};
      });
    } catch (const Undo&) {
    }
    EXPECT_EQ(cloud::ToJson(counted), cloud::ToJson(recounted)) << "scores fewer than the counts";
  }
}

/// A result is counted into the progress's stored text, reading only its totals and its own level: the text is the
/// same, byte for byte, as counting the whole document decoded writes, which a document in another form always takes.
/// Random plays of several levels: outcomes, stars and scores beyond what the sums hold, odd play times and a guest's
/// play; with what the job keeps of the text that it wrote last and without, as after a restart.
TEST(ProgressByIncrement, WritesWhatCountingTheDecodedDocumentWrites) {
  const TemporaryFolder folder;
  const std::unique_ptr<Store> spliced = OpenSqliteStore(folder.Path() / "spliced.db"),
                               decoded = OpenSqliteStore(folder.Path() / "decoded.db");
  const Registry registry = StandardRegistry();
  std::mt19937 random(20261230);
  const auto pick = [&](const auto& items) {
    return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(random)];
  };
  const std::array levels{"climb_1", "climb_2", "race_1", "glide_4"};
  const std::array statuses{"Success", "Success", "Failed", "Cancelled"};
  const std::array stars{0, 1, 3, -2, 2'000'000'000};
  const std::array scores{0, 30, 99, -5, 2'100'000'000};
  const std::array playtimes{0.0, 12.5, 95.25, -3.0, 1e300};
  // A user of each store, so that what the job keeps of one's progress is not taken for the other's.
  const auto user = [&](const Store& store) { return &store == spliced.get() ? "UserData/u1" : "UserData/u2"; };
  const auto text = [&](Store& store) {
    std::string encoded;
    store.Transact(Store::Mode::Read, [&] {
      encoded = store.GetEncodedDocument(std::string(user(store)) + "/Progress/BasicProgress").value_or("");
    });
    return encoded;
  };
  for (int index = 0; index < 120; ++index) {
    if (index % 7 == 3) ForgetRecentProgress();
    const Map fields{{"level", Map{{"levelId", pick(levels)}}},
                     {"status", pick(statuses)},
                     {"stars", pick(stars)},
                     {"score", pick(scores)},
                     {"playtime", pick(playtimes)},
                     {"flags", index % 17 == 5 ? 2 : 0}};
    for (Store* store : {spliced.get(), decoded.get()}) {
      store->Transact(Store::Mode::Write, [&] {
        Workspace workspace(*store, registry, DateTime::FromUtc({2026, 3, 2, 9}));
        // A field that counting does not write puts the document in another form, which is counted decoded; and now
        // and then another server counts a play in both, which the job did not write.
        const std::string path = std::string(user(*store)) + "/Progress/BasicProgress";
        std::optional<Map> progress = workspace.Get(path);
        if (progress && index % 11 == 5) {
          progress->insert_or_assign("playCount", progress->at("playCount").AsInt() + 1);
          progress->at("levelData").TryGet<Map>()->begin()->second.TryGet<Map>()->insert_or_assign("maxScore", 77);
          store->PutDocument(path, progress);
        }
        if (progress && store == decoded.get()) {
          progress->emplace("another", "form");
          store->PutDocument(path, progress);
        }
        workspace.Set(fmt::format("{}/LevelResultLogs/r{}", user(*store), index), fields);
      });
    }
    // A guest's play counts nothing, and leaves the other form as it was put.
    std::string counted = text(*decoded);
    if (counted.starts_with(R"({"another":"form",)")) counted.erase(1, 17);
    ASSERT_EQ(text(*spliced), counted) << "after " << index + 1 << " results";
  }
  EXPECT_NE(text(*spliced).find(R"("glide_4":{)"), std::string::npos);
}

/// The jobs of a new result say beforehand what they will read, so that a store far away brings all of it in one trip
/// beside the result's own write, rather than a trip for each job's first read after the writes of the jobs before it;
/// or none, where the process knows all of it as it wrote it, and the commit's trip makes sure of that.
TEST(JobsOfANewResult, ReadInOneTripOfAStoreFarAway) {
  const test::TestStore store;
  if (!store.Schema()) GTEST_SKIP() << "only a store far away makes trips";
  const Registry jobs = StandardRegistry(), none;
  const DateTime now = DateTime::FromUtc({2026, 3, 2, 9});
  const auto trips = [&](const Registry& registry, int index) {
    const std::uint64_t before = postgresql::RoundTrips();
    store->Transact(Store::Mode::Write, [&] {
      Workspace(*store, registry, now)
          .Set(fmt::format("UserData/u1/LevelResultLogs/r{}", index),
               {{"level", Map{{"levelId", index % 2 ? "climb_1" : "climb_2"}, {"modeId", "mode_climbing2"}}},
                {"mission", Map{{"id", "m1"}}},
                {"status", "Success"},
                {"stars", 2},
                {"playtime", 30.0},
                {"finishedAt", now.AddSeconds(-60 * index)}});
    });
    return postgresql::RoundTrips() - before;
  };
  // Progress, periods and insights stored before, each read and written again.
  for (int index = 0; index < 3; ++index) trips(jobs, index);
  EXPECT_EQ(trips(jobs, 3), trips(none, 4));
}

/// Rolls each write's work back once and does it again, as a store does whose first attempt met another writer or
/// guessed a session wrongly.
class StoreThatDoesTheWorkAgain final : public test::ForwardingStore {
 public:
  using ForwardingStore::ForwardingStore;

  void Transact(Mode mode, const std::function<void()>& work) override {
    struct Again {};
    if (mode == Mode::Write) {
      try {
        inner_->Transact(mode, [&] {
          work();
          throw Again{};
        });
      } catch (const Again&) {
      }
    }
    inner_->Transact(mode, work);
  }
};

struct NoMail : Mailer {
  void Send(const Mail&) override {}
};

/// A commit's documents move from its request into the write, so the work done again must take them from the
/// request's text: each result is stored as sent, and counted once.
TEST(JobsOfANewResult, SeeTheResultAsSentThoughTheStoreDoesTheWorkAgain) {
  Time::UseSteppedClock(DateTime::FromUtc({2026, 3, 2, 9}));
  const std::unique_ptr<test::ScratchSchema> schema = test::ScratchSchema::FromEnvironment();
  Backend backend(std::make_unique<StoreThatDoesTheWorkAgain>(schema ? OpenPostgresqlStore(schema->Conninfo())
                                                                     : OpenSqliteStore({})),
                  std::make_shared<NoMail>());
  const auto call = [&](std::string_view op, const std::string& token, cloud::Value body) {
    const auto response = cloud::FromValue<cloud::protocol::Response>(cloud::Decode(
        backend.Handle(cloud::Encode(cloud::ToFields(cloud::protocol::Request{std::string(op), token, body})))));
    EXPECT_FALSE(response.error) << op << ": " << response.error->message;
    return response.result;
  };
  const auto session = cloud::FromValue<cloud::protocol::Session>(call("signInAnonymously", "", Map()));
  const std::string player = "UserData/" + session.account.id;
  const DateTime now = Time::UtcNow().ToUtc();
  std::vector<Map> sent;
  for (int index = 0; index < 3; ++index) {
    sent.push_back({{"level", Map{{"levelId", "climb_1"}, {"gameId", "climbing"}, {"modeId", "mode_climbing2"}}},
                    {"status", "Success"},
                    {"stars", 2},
                    {"playtime", 30.0 + index},
                    {"finishedAt", now.AddSeconds(-600 + 60 * index)}});
    call("commit", session.token,
         cloud::ToFields(cloud::protocol::Commit{
             "d1",
             fmt::format("w{}", index),
             {{cloud::MutationKind::Set, fmt::format("{}/LevelResultLogs/r{}", player, index), sent.back()}}}));
  }
  for (int index = 0; index < 3; ++index) {
    EXPECT_EQ(cloud::ToJson(backend.Get(fmt::format("{}/LevelResultLogs/r{}", player, index)).value_or(Map())),
              cloud::ToJson(sent[index]));
  }
  const Map progress = backend.Get(player + "/Progress/BasicProgress").value_or(Map());
  EXPECT_EQ(cloud::ToJson(progress.contains("playCount") ? progress.at("playCount") : cloud::Value()), "3");
  const Map counted = backend.Dump(player + "/Statistics");
  EXPECT_FALSE(counted.empty());
  backend.RecountStatistics(session.account.id);
  EXPECT_EQ(cloud::ToJson(counted), cloud::ToJson(backend.Dump(player + "/Statistics")));
}

/// A result whose jobs' reads are fetched with it before its mutation is previewed is still refused as malformed, as
/// any write is, and counts nowhere.
TEST(JobsOfANewResult, AreNotRunForAResultRefusedAsMalformed) {
  Time::UseSteppedClock(DateTime::FromUtc({2026, 3, 2, 9}));
  const std::unique_ptr<test::ScratchSchema> schema = test::ScratchSchema::FromEnvironment();
  Backend backend(schema ? OpenPostgresqlStore(schema->Conninfo()) : OpenSqliteStore({}), std::make_shared<NoMail>());
  const auto call = [&](std::string_view op, const std::string& token, cloud::Value body) {
    return cloud::FromValue<cloud::protocol::Response>(cloud::Decode(
        backend.Handle(cloud::Encode(cloud::ToFields(cloud::protocol::Request{std::string(op), token, body})))));
  };
  const auto session = cloud::FromValue<cloud::protocol::Session>(call("signInAnonymously", "", Map()).result);
  const std::string player = "UserData/" + session.account.id, path = player + "/LevelResultLogs/r0";
  // A set may not delete a field.
  const Map result{{"level", Map{{"levelId", "climb_1"}, {"gameId", "climbing"}, {"modeId", "mode_climbing2"}}},
                   {"status", "Success"},
                   {"stars", cloud::FieldValue::Delete},
                   {"finishedAt", Time::UtcNow().ToUtc()}};
  const auto refused =
      call("commit", session.token,
           cloud::ToFields(cloud::protocol::Commit{"d1", "w0", {{cloud::MutationKind::Set, path, result}}}));
  ASSERT_TRUE(refused.error);
  EXPECT_EQ(refused.error->code, cloud::ErrorCode::InvalidArgument) << refused.error->message;
  EXPECT_FALSE(backend.Get(path));
  EXPECT_FALSE(backend.Get(player + "/Progress/BasicProgress"));
  EXPECT_TRUE(backend.Dump(player + "/Statistics").empty());
}

/// Does another's work once, before the next write transaction begins: between a command's listing and its write.
class StoreWithAWriteBetween final : public test::ForwardingStore {
 public:
  using ForwardingStore::ForwardingStore;

  void Transact(Mode mode, const std::function<void()>& work) override {
    if (mode == Mode::Write && beforeNextWrite) std::exchange(beforeNextWrite, {})();
    inner_->Transact(mode, work);
  }

  std::function<void()> beforeNextWrite;
};

/// A recount of every account lists the accounts and their patients before each player's own transaction: an account
/// erased, or a patient deleted, since then gets no statistics anew, and is not told as recounted.
TEST(RecountingStatistics, WritesNothingForAnAccountErasedOrAPatientDeletedSinceTheyWereListed) {
  Time::UseSteppedClock(DateTime::FromUtc({2026, 3, 2, 9}));
  const std::unique_ptr<test::ScratchSchema> schema = test::ScratchSchema::FromEnvironment();
  auto owned =
      std::make_unique<StoreWithAWriteBetween>(schema ? OpenPostgresqlStore(schema->Conninfo()) : OpenSqliteStore({}));
  StoreWithAWriteBetween& store = *owned;
  Backend backend(std::move(owned), std::make_shared<NoMail>());
  const auto call = [&](std::string_view op, const std::string& token, cloud::Value body) {
    const auto response = cloud::FromValue<cloud::protocol::Response>(cloud::Decode(
        backend.Handle(cloud::Encode(cloud::ToFields(cloud::protocol::Request{std::string(op), token, body})))));
    EXPECT_FALSE(response.error) << op << ": " << response.error->message;
    return response.result;
  };
  const auto signIn = [&] { return cloud::FromValue<cloud::protocol::Session>(call("signInAnonymously", "", Map())); };
  const auto callFunction = [&](const std::string& token, std::string name, std::string argument) {
    return call("call", token, cloud::ToFields(cloud::protocol::CallFunction{"europe-west3", name, argument}));
  };
  // Listed first, the therapist's own recount is the first write.
  const auto therapist = signIn(), leaving = signIn();
  const std::string therapistPath = "UserData/" + therapist.account.id, leavingPath = "UserData/" + leaving.account.id;
  backend.Write({cloud::MutationKind::Update, therapistPath, {{"userType", "Physician"}}});
  const std::string code = callFunction(therapist.token, "update_patient", "{}").AsString();
  const std::string patient = backend.Dump(therapistPath + "/PatientData").begin()->first;
  call("commit", leaving.token,
       cloud::ToFields(cloud::protocol::Commit{
           "d1",
           "w0",
           {{cloud::MutationKind::Set,
             leavingPath + "/LevelResultLogs/r0",
             {{"level", Map{{"levelId", "climb_1"}, {"gameId", "climbing"}, {"modeId", "mode_climbing2"}}},
              {"status", "Success"},
              {"playtime", 30.0},
              {"finishedAt", Time::UtcNow().AddSeconds(-600)}}},
            {cloud::MutationKind::Set, "RequestUserDeletion/" + leaving.account.id, {{"n", 1}}}}}));
  ASSERT_FALSE(backend.Dump(leavingPath + "/Statistics").empty());

  store.beforeNextWrite = [&] {
    EXPECT_THAT(backend.DeleteRequestedAccounts(), testing::ElementsAre(leaving.account.id));
    callFunction(therapist.token, "delete_patient", code);
  };
  EXPECT_THAT(backend.RecountStatistics(), testing::ElementsAre(therapistPath));
  EXPECT_FALSE(store.beforeNextWrite) << "the deletions never came between";
  EXPECT_TRUE(backend.Dump(leavingPath).empty());
  EXPECT_TRUE(backend.Dump(patient).empty());
  EXPECT_FALSE(backend.Dump(therapistPath + "/Statistics").empty());
}

/// What the jobs keep of the documents they wrote is taken only while it is of the stored texts, and stays within its
/// bounds of bytes and count across its shards, the longest unused of a shard going first; many threads at once each
/// take what they kept.
TEST(RecentlyWrittenDocuments, StayWithinTheirBoundsAcrossTheShards) {
  struct Noted {
    std::string text;
    std::size_t bytes = 1;
    bool IsOf(const std::string& stored) const { return text == stored; }
    std::size_t Bytes() const { return bytes; }
  };
  // Four shards, each of 256 KiB and 16 keys.
  RecentlyWritten<Noted, std::size_t{1} << 20, 64, 4> recent;
  recent.Keep("a", {"one"});
  EXPECT_FALSE(recent.Take("a", std::string("two"))) << "of other texts";
  EXPECT_FALSE(recent.Take("a", std::string("one"))) << "taken already";
  recent.Keep("a", {"one"});
  EXPECT_EQ(recent.Take("a", std::string("one"))->text, "one");

  // Past the count: the one used all along stays, and the first of the others go.
  for (int i = 0; i < 1000; ++i) {
    recent.Keep(fmt::format("k{}", i), {"k"});
    recent.Keep("a", {"one"});
    ASSERT_LE(recent.Count(), 64u);
  }
  EXPECT_TRUE(recent.Take("a", std::string("one")));
  EXPECT_TRUE(recent.Take("k999", std::string("k")));
  EXPECT_FALSE(recent.Take("k0", std::string("k")));
  // Past the bytes, and one larger than a shard's share, which is not kept and leaves nothing of the key.
  for (int i = 0; i < 100; ++i) {
    recent.Keep(fmt::format("b{}", i), {"b", 100 << 10});
    ASSERT_LE(recent.Bytes(), std::size_t{1} << 20);
  }
  EXPECT_TRUE(recent.Take("b99", std::string("b")));
  recent.Keep("b99", {"b", 300 << 10});
  EXPECT_FALSE(recent.Take("b99", std::string("b")));
  EXPECT_LE(recent.Bytes(), std::size_t{1} << 20);

  recent.Clear();
  std::vector<std::thread> threads;
  std::atomic<int> wrong = 0;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 2000; ++i) {
        const std::string key = fmt::format("t{}/{}", t, i % 2), text = fmt::format("{}", i);
        recent.Keep(key, {text});
        const auto taken = recent.Take(key, text);
        if (!taken || taken->text != text) ++wrong;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, 0);
  EXPECT_LE(recent.Count(), 64u);
}

}  // namespace
}  // namespace orvessa::backend
