/*
 * These tests check which missions the app lists, how it waits for the next level to be unlocked
 * and when it asks the backend for a mission. Most store missions directly on the test backend and
 * let the app settle, so the manager learns of them as it would of any change made elsewhere. The
 * last test swaps in a backend whose functions only record their calls, which makes the timing and
 * the arguments of the requests visible. Time is stepped or measured there and in the waiting
 * test, so durations are part of what is checked.
 */
#include "people/missions/user_mission_manager.h"
#include "support/people_test.h"

namespace orvessa::people {
namespace {

using testing::ElementsAre;

UserMission TwoLevels(bool secondLocked = true) {
  // The first level is open and the second is locked unless told otherwise; only the second has a
  // levelId, which identifies it in the result of the waiting test.
  return {.levels = {{.id = "1"}, {.locked = secondLocked, .id = "2", .levelId = "glide"}}};
}

class MissionsTest : public test::PeopleTest {
 protected:
  static UserMissionManager& Missions() { return *UserMissionManager::Instance(); }

  // Each call stamps the current time, so missions stored later count as newer. Using an id again
  // changes that mission, which is how a level is unlocked later on.
  void Store(const std::string& id, UserMission mission, const std::string& player = UserPath()) {
    mission.createdAt = Time::UtcNow();
    cloud::Map fields = cloud::ToFields(mission);
    cloud::SetField(fields, "trainingPlanReference.planId", "plan");
    server->Put(player + "/UserMissions/" + id, fields);
    Settle();
  }
};

TEST(UserMission, AnswersWhatWasPlayedAndWhatIsOpen) {
  UserMission mission = TwoLevels();
  // The playtime limit is inclusive: 9.9 is too short and 10 is enough. The third result has no
  // playtime at all but counts because of its flag.
  mission.levelResults = {{"1", {.playtime = 9.9, .logId = "log"}}, {"2", {.playtime = 10}}, {"3", {}, true}};
  EXPECT_FALSE(mission.HasProperlyPlayed("1"));
  EXPECT_TRUE(mission.HasProperlyPlayed("2") && mission.HasProperlyPlayed("3") && mission.HasResultForLogId("log"));
  EXPECT_EQ(mission.GetLastUnlocked()->id, "1");
  EXPECT_TRUE(mission.HasLockedLevel());
  // At full progress the mission reports no locked level, although its second level still carries
  // the lock.
  mission.progress = 1;
  EXPECT_FALSE(mission.HasLockedLevel());

  mission.alternateLevels = {{{{.id = "1b"}}}, {{{.id = "2b"}}}};
  EXPECT_TRUE(mission.IsLastOpenLevel("1") && mission.IsLastOpenLevel("2b"));
  EXPECT_FALSE(mission.IsLastOpenLevel("2") || mission.IsLastOpenLevel("1b"));
}

TEST_F(MissionsTest, TheListIsThePlayersConfirmedActiveMissionsNewestFirst) {
  // The backend composed the day's mission when the app first asked; these take its place.
  for (const auto& [path, fields] : server->Dump(UserPath() + "/UserMissions")) server->Delete(path);
  Store("old", {.progress = 1});
  Store("expired", {.status = UserMission::Status::Expired});
  Missions().LastPlayedMissionId = "old";
  Store("new", {.progress = 0.5});
  // The arrival of a new mission clears the remembered last played one.
  EXPECT_EQ(Missions().LastPlayedMissionId, "");
  // Both "old" and "new" belong to the plan, but "old" has progress 1 and is not counted. It does
  // stay in the list announced below.
  EXPECT_EQ(Await(Missions().HasActiveMissionsForPlan(nullptr, "plan")), 1);
  const PatientPtr patient = AddPatient();
  Store("theirs", {}, PathOf(*patient));

  // Going offline before the restart leaves the app with local data only, so the first
  // announcement shows what it does with missions the backend has not confirmed.
  SetOffline(true);
  RestartApp();
  std::vector<std::string> heard;
  const Subscription listener = Missions().OnActiveMissionsUpdated([&](const UserMissionManager::Missions& missions) {
    heard.emplace_back();
    for (const UserMissionPtr& mission : missions) heard.back() += mission->missionId + " ";
  });
  SetOffline(false);
  Settle();
  Patients().PlayAsPatient(patient);
  Settle();
  // The four entries are: nothing while offline, the confirmed missions newest first, an empty
  // list on the switch of player, and then the patient's own mission. The expired one appears in
  // none of them.
  EXPECT_THAT(heard, ElementsAre("", "new old ", "", "theirs "));
  Await(Users().Logout());
  EXPECT_FALSE(Missions().HasActiveMission());
}

TEST_F(MissionsTest, TheNextLevelIsAwaitedUntilTheBackendUnlocksItOrFiveSecondsPass) {
  Store("m", TwoLevels());
  // For an unknown mission the task is already finished, so its result can be read without
  // waiting.
  EXPECT_FALSE(Missions().GetNextLevelInMission("unknown", "1").Result());
  const double start = Time::Real();
  EXPECT_FALSE(Await(Missions().GetNextLevelInMission("m", "1")));
  // The wait must end without a level after 4.9 to 5.9 seconds.
  EXPECT_NEAR(Time::Real() - start, 5.4, 0.5);

  // The search starts while the level is locked. The unlock comes about 2 seconds later, within
  // the limit, and the result is read without a further wait.
  const auto next = Missions().FindNextLevelInMission("m", "1");
  RunFor(2);
  Store("m", TwoLevels(false));
  EXPECT_EQ(next.Result().value().levelId, "glide");
}

TEST_F(MissionsTest, WithoutAMissionTheBackendIsAskedAtGrowingIntervals) {
  std::vector<std::string> calls;
  backend::Registry registry;
  for (const std::string name :
       {"check_for_user_missions", "user_missions_archive_all", "test_patient_training_plan"}) {
    // The name is captured by value because the loop variable ends with each round, while the list
    // of calls outlives the handlers and is captured by reference.
    registry.functions[name] = [&calls, name](auto&, auto&, const cloud::Value& argument) {
      calls.push_back(name + " " + cloud::ToString(argument));
      return cloud::Value();
    };
  }
  SceneTest::RestartProcess();
  // The stored cloud data is removed and the new backend connected before the app starts, so the
  // app begins with no mission and its very first request is recorded.
  std::filesystem::remove_all(dataFolder.Path() / "cloud");
  server = test::TestBackend(registry);
  server.Connect();
  StartApp();
  EXPECT_THAT(calls, ElementsAre(R"(check_for_user_missions {"missionParameters":{"level_choices":2}})"));
  // 700 steps of 0.25 make 175 seconds, just short of the fourth request; the 40 steps below add
  // 10 seconds and pass the mark of 180. The gaps are thus 30, 60 and 90 seconds.
  Step(700, 0.25);
  EXPECT_EQ(calls.size(), 3u) << "after 0, 30 and 90 seconds";
  Step(40, 0.25);
  EXPECT_EQ(calls.size(), 4u) << "and after 180 seconds";
  EXPECT_EQ(calls.back(), calls.front());

  calls.clear();
  // With no mission to archive, this sends nothing: the calls expected at the end hold a single
  // archive request, the one made after the plan's mission was created. The 100 seconds stepped
  // with a mission in place add no check either.
  Await(Missions().ArchiveCurrentMissions());
  Store("m", {});
  Step(400, 0.25);
  Await(Missions().CreatePatientMission("p", "t"));
  Await(Missions().ArchiveCurrentMissions());
  EXPECT_FALSE(Missions().HasActiveMission());
  EXPECT_THAT(calls,
              ElementsAre(R"(test_patient_training_plan {"therapistId":"u1","patientRefId":"p","trainingPlanId":"t",)"
                          R"("missionParameters":{"level_choices":2}})",
                          "user_missions_archive_all null"));
}

}  // namespace
}  // namespace orvessa::people
