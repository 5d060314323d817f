/*
 * Plays levels through the session controller and follows them into the stored results, event
 * streams, progress and dialogs. A play usually runs from StartLevel and BeginPlay over values set
 * on the gatherer to the result screen. ExportResultsEarly then stores the result, and ExitLevel
 * adds the player's feeling to it, or stores the result itself if no export came first. Writes
 * reach the fake server after settling, which is why most reads of it follow a Settle. Further
 * tests cover patients' plays, quitting, failures, lost connections and refused writes.
 */
#include "people/progress/basic_progress_manager.h"
#include "platform/cloud/crash_reporter.h"
#include "player/core/player_events.h"
#include "support/fake_dialogs.h"
#include "support/level_test.h"

namespace orvessa::level {
namespace {

using testing::ElementsAre;
using testing::SizeIs;
using Bus = player::PlayerEventsTrackingSystem;
using enum LevelStatus;

class LevelSessionTest : public test::LevelTest {
 protected:
  /// Two stars of three.
  std::string WinLevel(app::LevelRuntimeConfiguration configuration = {}) {
    StartLevel(std::move(configuration));
    BeginPlay();
    RunFor(1);
    // With a maximum of 100, a score of 70 earns two stars and 100 earns three.
    Gatherer().score = 70;
    Session().SetStatus(ResultScreen);
    Session().ExportResultsEarly(LevelFinishStatus::Success);
    // The id exists once the results are exported. The level is still open here, so callers that
    // want it finished call ExitLevel themselves.
    return Session().LevelResultId().value();
  }
  static const people::BasicProgress& Progress() { return people::BasicProgressManager::Instance()->Progress(); }

  cloud::Array StoredEvents(const std::string& resultId) {
    // Lets pending writes arrive before the server is read.
    Settle();
    return server.Field(UserPath() + "/LevelEventStreams/" + resultId, "events").AsArray();
  }
  /// A status entry by its status, any other by its type.
  static std::vector<std::string> Names(const cloud::Array& events) {
    std::vector<std::string> names;
    for (const cloud::Value& event : events) {
      const cloud::Map& fields = event.AsMap();
      // An entry with type "LevelStatus" and sValue "Paused" becomes "Paused", and one with type
      // "ItemCollected" keeps that name. A missing field throws and so fails the test.
      names.push_back(fields.at(fields.at("type") == "LevelStatus" ? "sValue" : "type").AsString());
    }
    return names;
  }
};

TEST_F(LevelSessionTest, AnnouncesChangesAndStampsTheFirstFinish) {
  LevelStatusController& session = StartLevel();
  const DateTime startedAt = Time::UtcNow();
  std::vector<LevelStatus> heard;
  const Subscription listening = session.OnStatusChanged([&](LevelStatus status) { heard.push_back(status); });

  // Resuming a level that is not paused, setting None and pausing twice announce nothing, as the
  // list of heard statuses shows.
  session.ResumeLevel();
  session.SetStatus(None);
  session.SetStatus(Startup);
  BeginPlay();
  session.PauseLevel();
  session.PauseLevel();
  EXPECT_FALSE(LevelTags::LevelIsRunning());
  session.ResumeLevel();
  EXPECT_TRUE(LevelTags::LevelIsRunning());

  RunFor(2);
  session.SetStatus(ResultScreen);
  EXPECT_TRUE(Gatherer().IsFinished());
  // The finish is stamped at the result screen, 2 seconds in. These 3 seconds would make it 5 if
  // Finished stamped it again.
  RunFor(3);
  session.SetStatus(Finished);

  EXPECT_THAT(heard, ElementsAre(Startup, Gameplay, Paused, Gameplay, ResultScreen, Finished));
  EXPECT_EQ(session.LevelStartedAt, startedAt);
  EXPECT_NEAR(session.LevelFinishedAt().SecondsSince(startedAt), 2, 0.01);
  // Status changes alone store no result; that takes an export or an exit.
  EXPECT_THAT(StoredResults(), SizeIs(0));
}

TEST_F(LevelSessionTest, AWinIsStoredOnceAndTheFeelingIsAddedToIt) {
  const std::string document = UserPath() + "/LevelResultLogs/" + WinLevel();
  // Progress is up to date right after the export, before any write has settled.
  EXPECT_EQ(Progress().BestStars("first"), 2);
  EXPECT_EQ(Progress().starCount, 2);
  Settle();
  // -1 stands for a feeling not yet chosen, which keeps it apart from a chosen 0.
  EXPECT_EQ(server.Field(document, "userFeelingFeedbackSelection"), -1);

  Session().ExitLevel(LevelFinishStatus::Success, 2, NextLevelAction::Replay);
  ASSERT_THAT(StoredResults(), SizeIs(1));
  // Dotted keys reach into nested maps. The warning is the text "null", whereas the mission and
  // the level's flags are real nulls.
  const cloud::Map expected = {
      {"status", "Success"},
      {"origin", "Default"},
      {"os", "Android"},
      {"stars", 2},
      {"effortStars", 2},
      {"score", 70},
      {"mission", nullptr},
      {"inSession", false},
      {"flags", 0},
      {"level.gameId", "game"},
      {"level.modeId", "mode"},
      {"level.levelId", "first"},
      {"level.starRating", 3},
      {"level.maxScore", 100},
      {"level.difficulty", 0.0},
      {"level.flags", nullptr},
      {"userFeelingFeedbackSelection", 2},
      {"resultScreenConfiguration.warning", "null"},
  };
  for (const auto& [field, value] : expected) EXPECT_EQ(server.Field(document, field), value) << field;

  // Replay opens a new session, and its gatherer has to be filled again. No export happens this
  // time, so the exit stores the result on its own.
  AwaitLevel();
  Gatherer().score = 100;
  Session().ExitLevel(LevelFinishStatus::Success, 0, NextLevelAction::Next);
  EXPECT_EQ(AwaitLevel().Level()->id, "second");
  EXPECT_FALSE(Session().HasNextLevel());
  const LevelResultLog replay = StoredResults().at(1);
  EXPECT_EQ(replay.origin, LevelStartOrigin::Replay);
  EXPECT_EQ(replay.stars, 3);
  EXPECT_EQ(replay.effortStars, 0);
  EXPECT_EQ(replay.userFeelingFeedbackSelection, 0);
  EXPECT_EQ(replay.metrics.at(0).metricId, "quality");
  // Compares addresses: the stored ids must lead back to the catalog's own level, not to an equal
  // copy.
  EXPECT_EQ(replay.ToResultScreenConfiguration().Level, &FirstLevel());
}

TEST_F(LevelSessionTest, APatientsPlayIsStoredUnderThePatient) {
  const auto patient = AddPatient();
  Await(Patients().PlayAsPatient(patient));
  // The patient session has to be in place before the level starts.
  Settle();
  const std::string id = WinLevel({.missionConfiguration = {{"m1", "step2"}}});

  EXPECT_THAT(StoredResults(), SizeIs(0));
  const LevelResultLog result = StoredResults(PathOf(*patient)).at(0);
  // Compared with a play of one's own, inSession is true and flags is 1 instead of 0.
  EXPECT_TRUE(result.inSession);
  EXPECT_EQ(result.flags, 1);
  EXPECT_EQ(result.mission.value().levelRef, "step2");
  EXPECT_TRUE(server->Get(PathOf(*patient) + "/LevelEventStreams/" + id));
}

TEST_F(LevelSessionTest, APlayStaysThePatientsWhenTheSessionEndsDuringIt) {
  const auto patient = AddPatient();
  Await(Patients().PlayAsPatient(patient));
  Settle();
  StartLevel();
  BeginPlay();
  // Deactivated on another device while the level runs, which ends the session at once.
  server->Merge(PathOf(*patient), {{"status", "Inactive"}});
  Settle();
  // Without this the test would prove nothing, since the results must be written after the session
  // has ended. The owner of a play is settled when it starts.
  ASSERT_FALSE(Patients().IsPlayingAsPatient());
  Gatherer().score = 70;
  Session().SetStatus(ResultScreen);
  Session().ExportResultsEarly(LevelFinishStatus::Success);
  Session().ExitLevel(LevelFinishStatus::Success, 2);
  Settle();

  EXPECT_THAT(StoredResults(), SizeIs(0)) << "nothing is the therapist's own";
  const auto results = StoredResults(PathOf(*patient));
  ASSERT_THAT(results, SizeIs(1));
  EXPECT_TRUE(results[0].inSession);
  EXPECT_EQ(results[0].userFeelingFeedbackSelection, 2);
}

TEST_F(LevelSessionTest, QuittingWhilePausedKeepsTheBestStarsAndRestoresTheClock) {
  // Gives the level a best of two stars. The cancelled play below reaches 100 points, worth three,
  // and must not raise it.
  WinLevel();
  Session().ExitLevel(LevelFinishStatus::Success);
  Settle();

  LevelStatusController& session = StartLevel();
  BeginPlay();
  Gatherer().score = 100;
  session.PauseLevel();
  // The exit has to set the scale back to 1, or game time would stand still after the level.
  Time::SetScale(0);
  session.ExitLevel(LevelFinishStatus::Cancelled);
  const std::string id = session.LevelResultId().value();
  EXPECT_EQ(Progress().BestStars("first"), 2);

  const LevelResultLog result = StoredResults().at(1);
  EXPECT_EQ(result.status, LevelFinishStatus::Cancelled);
  EXPECT_EQ(result.stars + result.effortStars, 0);
  EXPECT_EQ(Events("finish_experience").at(1).at("status"), "Cancelled");
  // Leaving from a pause goes straight to Finished, with no Gameplay entry in between.
  EXPECT_THAT(Names(StoredEvents(id)), ElementsAre("Startup", "Gameplay", "Paused", "Finished"));
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_EQ(screens.played.at(0).ResultId, id);
}

TEST_F(LevelSessionTest, QuittingUnderACardStoresTheLevelsOwnData) {
  StartLevel();
  BeginPlay();
  RunFor(2);
  // Stashing sets the level's data aside while a card is up. The 3 seconds that follow must not be
  // counted, so the result says 2 and not 5.
  Gatherer().Stash(true);
  RunFor(3);
  Session().ExitLevel(LevelFinishStatus::Cancelled);

  const LevelResultLog result = StoredResults().at(0);
  EXPECT_NEAR(result.interference.timeActive, 2, 0.05);
  EXPECT_EQ(result.gameStats.at("seconds"), 2);
  EXPECT_EQ(result.ToResultScreenConfiguration().GameStatistics().at(0).value, "2");
}

TEST_F(LevelSessionTest, AFailureRestartsOnlyOutsideMissions) {
  StartLevel().RestartLevelOnFailure();
  AwaitLevel().ExitLevel(LevelFinishStatus::Cancelled);
  const auto results = StoredResults();
  EXPECT_EQ(results.at(0).status, LevelFinishStatus::Failed);
  EXPECT_EQ(results.at(1).origin, LevelStartOrigin::RestartOnFailure);

  // Kept as a Ref because the last check asks this very session for its status. In a mission the
  // failure is stored as the third result and the session stays.
  const Ref step = StartLevel({.missionConfiguration = {{"m1", "step1"}}});
  step->RestartLevelOnFailure();
  EXPECT_THAT(StoredResults(), SizeIs(3));
  EXPECT_EQ(step->RecordedStatus(), LevelFinishStatus::Failed);
}

TEST_F(LevelSessionTest, WithoutAGathererOnlyTheEventStreamIsStored) {
  // With no gatherer there is nothing to build a result from, yet the play still gets an id and an
  // event stream. The finish event then carries a score of -1.
  StartLevel().metricsGatherer = nullptr;
  Session().ExportResultsEarly(LevelFinishStatus::Success);
  const std::string id = Session().LevelResultId().value();
  Session().ExitLevel(LevelFinishStatus::Success, 1);

  EXPECT_THAT(StoredResults(), SizeIs(0));
  EXPECT_THAT(Names(StoredEvents(id)), ElementsAre("Startup", "Finished"));
  EXPECT_EQ(Events("finish_experience").at(0).at("score"), -1);
}

TEST_F(LevelSessionTest, AResultThatCannotBeBuiltIsToldOfAndStillLeavesItsEventStream) {
  Scene::Create("Dialogs").Add<test::FakeDialogHost>();
  StartLevel();
  Gatherer().failsToLog = true;
  Session().ExportResultsEarly(LevelFinishStatus::Success);
  const std::string id = Session().LevelResultId().value();
  Session().ExitLevel(LevelFinishStatus::Success, 1);

  // One error for both calls: the exit does not report again what the export already did.
  EXPECT_EQ(log.TakeErrors("build the level result"), 1);
  EXPECT_THAT(StoredResults(), SizeIs(0));
  EXPECT_THAT(Names(StoredEvents(id)), ElementsAre("Startup", "Finished"));
  EXPECT_TRUE(screens.isShowing);
  ASSERT_TRUE(test::FakeDialog::Newest());
  EXPECT_EQ(test::FakeDialog::Newest()->request.title, "hud_result_not_saved_title");
}

TEST_F(LevelSessionTest, AMetricThatIsNotFiniteIsLeftOutAndReported) {
  StartLevel();
  // Replay gives a new session for the second value. The results themselves are stored, just
  // without the metric.
  for (const float quality : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
    Gatherer().quality = quality;
    Session().ExportResultsEarly(LevelFinishStatus::Success);
    Session().ExitLevel(LevelFinishStatus::Success, 1, NextLevelAction::Replay);
    AwaitLevel();
    EXPECT_EQ(log.TakeErrors("metric quality is not finite"), 1) << quality;
  }
  const auto results = StoredResults();
  ASSERT_THAT(results, SizeIs(2));
  for (const LevelResultLog& result : results) EXPECT_THAT(result.metrics, testing::IsEmpty());
}

TEST_F(LevelSessionTest, APlayMadeOfflineArrivesLaterWithItsFeeling) {
  SetOffline(true);
  WinLevel();
  Session().ExitLevel(LevelFinishStatus::Success, 1);
  EXPECT_THAT(StoredResults(), SizeIs(0));
  EXPECT_TRUE(screens.isShowing);

  SetOffline(false);
  // The result and the feeling were written while offline, and both must be on the server after
  // reconnecting.
  RunFor(10);
  EXPECT_EQ(StoredResults().at(0).userFeelingFeedbackSelection, 1);
}

TEST_F(LevelSessionTest, WritesThatFailAreReportedAndThePlayerStillLeaves) {
  Scene::Create("Dialogs").Add<test::FakeDialogHost>();
  StartLevel();
  // Signing out after the start lets the level run as usual while its writes are refused.
  Client().Auth().SignOut();
  Session().ExportResultsEarly(LevelFinishStatus::Success);
  Settle();
  EXPECT_THAT(Scene::FindAll<test::FakeDialog>(), testing::IsEmpty()) << "the level hides where dialogs show";
  Session().ExitLevel(LevelFinishStatus::Success, 1);
  Settle();

  // The export loses the result with its stream and the exit loses the feeling, so there is one
  // error for each.
  for (const char* lost : {"level result and its event stream", "player's feeling"})
    EXPECT_EQ(log.TakeErrors(lost), 1) << lost;
  EXPECT_THAT(cloud::CrashReporter::Reports(), SizeIs(testing::Ge(2)));
  EXPECT_TRUE(screens.isShowing);
  // The play is lost, and the player hears of it once back from the level; the feeling is not worth a word.
  ASSERT_THAT(Scene::FindAll<test::FakeDialog>(), SizeIs(1));
  EXPECT_EQ(test::FakeDialog::Newest()->request.title, "hud_result_not_saved_title");
}

TEST_F(LevelSessionTest, TheEventStreamTakesOneEventOfAKindInAFrame) {
  StartLevel();
  // These go out in a single frame. Of the two items the first one stays, so iValue is 10, and the
  // stored order is not the order of sending: the item comes first.
  Bus::AddEvent<player::EndClimbingEvent>();
  Bus::AddEvent<player::LandedOnGroundEvent>();
  Bus::AddEvent<player::StartClimbingEvent>();
  Bus::AddEvent(player::PlayerCollectedItemEvent{.score = 10});
  Bus::AddEvent(player::PlayerCollectedItemEvent{.score = 20});
  Step(2);
  for (int frame = 0; frame < 1010; ++frame) {
    Bus::AddEvent<player::PlayerHitByObstacleEvent>();
    Step();
  }
  Session().ExportResultsEarly(LevelFinishStatus::Success);

  const cloud::Array events = StoredEvents(*Session().LevelResultId());
  std::vector<std::string> names = Names(events);
  // Two statuses, three entries from the first frame and 997 of the 1010 hits make 1002. The
  // stream stops at 1000 player events but still takes the finish.
  ASSERT_THAT(names, SizeIs(1002));
  // Folds neighbouring repeats into one, so the list below also proves that the hits follow each
  // other without a break.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  EXPECT_THAT(names, ElementsAre("Startup", "ItemCollected", "ClimbingStart", "GlidingEnd", "ObstacleHit", "Finished"));
  const cloud::Map& item = events[1].AsMap();
  EXPECT_EQ(item.at("iValue"), 10);
  EXPECT_EQ(item.at("fValue"), 0.0);
  EXPECT_TRUE(item.at("sValue").IsNull());
}

}  // namespace
}  // namespace orvessa::level
