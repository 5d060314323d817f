/*
 * Drives the backend's mission functions through a signed-in client and checks the documents they
 * leave behind. The fixture signs in an anonymous user, whose path begins those of the missions
 * and result logs. A test calls a function or stores a play as that user, then reads the mission
 * from the server: a stored play changes its mission without a further call. Where a test needs
 * another day, a finished mission or a patient's plan, it writes that state straight to the
 * server.
 */
#include "refusal.h"
#include "support/backend_test.h"

namespace orvessa::cloud {
namespace {

using test::Refusal;

// Two choices a position mean the level itself and at most one alternative. The functions take
// this as a JSON text, not as a map.
constexpr std::string_view kCheck = R"({"missionParameters":{"level_choices":2}})";

/// The levels of a mission, "id:levelId" with " locked" and "|" before each alternative, one position a line.
std::string Outline(const Map& mission) {
  // The two arrays run in step: alternateLevels[i] holds the alternatives of levels[i].
  std::string text;
  const Array& levels = FindField(mission, "levels")->AsArray();
  const Array& alternatives = FindField(mission, "alternateLevels")->AsArray();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const Map& level = levels[i].AsMap();
    text += FindField(level, "id")->AsString() + ":" + FindField(level, "levelId")->AsString();
    if (FindField(level, "locked")->AsBool()) text += " locked";
    for (const Value& other : FindField(alternatives[i].AsMap(), "levels")->AsArray()) {
      text +=
          " | " + FindField(other.AsMap(), "id")->AsString() + ":" + FindField(other.AsMap(), "levelId")->AsString();
    }
    text += "\n";
  }
  return text;
}

class MissionsTest : public test::BackendTest {
 protected:
  MissionsTest() { user = "UserData/" + Await(Client().Auth().SignInAnonymously()).id; }

  static Value Call(std::string function, Value argument = {}) {
    return Await(Client().Functions("europe-west3").Call(function, argument));
  }
  // Gives the id of the mission that the call made, or an empty text when it answers null because
  // it made none.
  std::string Check() {
    const Value id = Call("check_for_user_missions", std::string(kCheck));
    return id.IsNull() ? std::string() : id.AsString();
  }
  Map Mission(std::string_view id) const { return server->Get(user + "/UserMissions/" + std::string(id)).value(); }
  // Cuts the id from the end of the path: "UserData/u1/UserMissions/m1" gives "m1". Expired
  // missions stay stored but are left out.
  std::vector<std::string> Active() const {
    std::vector<std::string> ids;
    for (const auto& [path, fields] : server->Dump(user + "/UserMissions")) {
      if (*FindField(fields.AsMap(), "status") == "Active") ids.push_back(path.substr(path.rfind('/') + 1));
    }
    return ids;
  }
  /// Stores a result of a level of the mission, as the app does at a level's end.
  std::string Play(std::string_view mission, std::string_view levelRef, const char* status, double playtime,
                   int stars = 2) {
    // The levelId is the same whatever levelRef is played, so it is the levelRef that a mission
    // goes by: a play of level2, which is gliding_course1, still counts.
    const DocumentReference result = Client().Documents().Collection(user + "/LevelResultLogs").Document();
    Await(result.Set({{"level", Map{{"levelId", "climbing_flow1"}}},
                      {"mission", Map{{"id", mission}, {"levelRef", levelRef}}},
                      {"status", status},
                      {"stars", stars},
                      {"playtime", playtime},
                      {"flags", 0}}));
    return result.Id();
  }
  void MakeYesterdays(std::string_view id) {
    server->Merge(user + "/UserMissions/" + std::string(id), {{"typeMeta", Map{{"day", "2000-01-01"}}}});
  }

  std::string user;
};

TEST_F(MissionsTest, ANewUserGetsOneMissionOfOpenLevelsAndOneLocked) {
  const std::string id = Check();
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(Check(), "") << "a second call finds the mission";
  EXPECT_EQ(Active(), std::vector{id});
  const Map mission = Mission(id);
  EXPECT_EQ(Outline(mission),
            "level1:climbing_flow1 | level1-alt1:hover_petal_path\n"
            "level2:gliding_course1 locked | level2-alt1:climbing_across1\n");
  EXPECT_EQ(*FindField(mission, "trainingPlanReference.planId"), "");
  EXPECT_EQ(*FindField(mission, "progress"), 0.0);
  EXPECT_EQ(*FindField(mission, "type"), "Daily");
}

// The mission comes to three positions, so each one done adds a third to the progress: 0, 1/3,
// 2/3, 1. The third is not listed until the first is done.
TEST_F(MissionsTest, ProperPlaysOfTheNewestLevelUnlockTheNextUntilTheMissionIsComplete) {
  const std::string id = Check();
  // Short failures, a locked level and an unknown one count for nothing.
  Play(id, "level1", "Failed", 9.9);
  Play(id, "level2", "Success", 30);
  Play(id, "level9", "Success", 30);
  Map mission = Mission(id);
  // The short failure is kept as a result though it earns no progress; the plays of the locked
  // level2 and the unknown level9 are not kept.
  EXPECT_EQ(FindField(mission, "levelResults")->AsArray().size(), 1u);
  EXPECT_EQ(*FindField(mission, "progress"), 0.0);
  EXPECT_EQ(*FindField(FindField(mission, "levels")->AsArray()[1].AsMap(), "locked"), true);

  // Ten seconds of the alternative count as much as a success of the level.
  const std::string log = Play(id, "level1-alt1", "Failed", 10);
  mission = Mission(id);
  EXPECT_EQ(Outline(mission),
            "level1:climbing_flow1 | level1-alt1:hover_petal_path\n"
            "level2:gliding_course1 | level2-alt1:climbing_across1\n"
            "level3:hover_bubble_bay locked | level3-alt1:gliding_numbers1\n");
  EXPECT_NEAR(FindField(mission, "progress")->AsDouble(), 1.0 / 3, 1e-9);
  const Map& last = FindField(mission, "levelResults")->AsArray().back().AsMap();
  EXPECT_EQ(*FindField(last, "logReference.logId"), log);
  EXPECT_EQ(*FindField(last, "success"), false);

  Play(id, "level1", "Success", 20);  // A replay opens nothing more.
  Play(id, "level2", "Success", 20, 3);
  mission = Mission(id);
  EXPECT_EQ(Outline(mission).find("locked"), std::string::npos) << Outline(mission);
  // Had the replay of level1 counted too, the progress would be 1.0 here.
  EXPECT_NEAR(FindField(mission, "progress")->AsDouble(), 2.0 / 3, 1e-9);
  EXPECT_TRUE(FindField(mission, "finishedAt")->IsNull());

  Play(id, "level3-alt1", "Success", 15);
  mission = Mission(id);
  EXPECT_EQ(*FindField(mission, "progress"), 1.0);
  EXPECT_FALSE(FindField(mission, "finishedAt")->IsNull());
  EXPECT_EQ(*FindField(mission, "status"), "Active") << "a completed mission is shown done for a while";
  // The plays sum to 74.9 seconds, with the replay and the short failure but without the two of 30
  // seconds on the locked and the unknown level. The comparison is exact, so the terms stand in
  // the order of the plays: doubles added in another order may round differently.
  EXPECT_EQ(*FindField(mission, "totalPlayTime"), 9.9 + 10 + 20 + 20 + 15);
  EXPECT_EQ(Check(), "") << "no new mission on the day of a completed one";
}

TEST_F(MissionsTest, MissionsOfDaysGoneExpireAndTheNextMissionMovesOnThroughThePool) {
  const std::string first = Check();
  MakeYesterdays(first);
  const std::string second = Check();
  EXPECT_NE(second, first);
  EXPECT_EQ(*FindField(Mission(first), "status"), "Expired");
  // The first mission began with climbing_flow1, so this one starts further on in the pool. Forty
  // characters end within the first alternative's level, after "hove".
  EXPECT_EQ(Outline(Mission(second)).substr(0, 40), "level1:climbing_flow2 | level1-alt1:hove");

  // Completed an hour ago or more: it goes; completed just now: it stays until later.
  server->Merge(
      user + "/UserMissions/" + second,
      {{"typeMeta", Map{{"day", "2000-01-01"}}}, {"progress", 1.0}, {"finishedAt", Time::UtcNow().AddSeconds(-1800)}});
  // The mission's day is long past, yet having finished 1800 seconds ago it still holds its place,
  // so no new one is made.
  EXPECT_EQ(Check(), "");
  EXPECT_EQ(Active(), std::vector{second});
  // This merge changes finishedAt alone; the old day and the full progress stay from the one
  // before.
  server->Merge(user + "/UserMissions/" + second, {{"finishedAt", Time::UtcNow().AddSeconds(-3600)}});
  const std::string third = Check();
  EXPECT_EQ(Active(), std::vector{third});
}

TEST_F(MissionsTest, ArchivingExpiresEveryActiveMission) {
  const std::string id = Check();
  Call("user_missions_archive_all");
  EXPECT_TRUE(Active().empty());
  EXPECT_EQ(*FindField(Mission(id), "status"), "Expired");
  // Unlike a completed mission, an archived one does not stand in the way of a new one on the same
  // day.
  EXPECT_NE(Check(), "");
}

TEST_F(MissionsTest, BadRequestsAndWritesByTheAppChangeNothing) {
  for (const Value& bad : {Value(), Value("{"), Value(R"({"missionParameters":{"level_choices":"two"}})")}) {
    EXPECT_EQ(Refusal([&] { Call("check_for_user_missions", bad); }), ErrorCode::InvalidArgument) << Encode(bad);
  }
  EXPECT_TRUE(server->Dump(user + "/UserMissions").empty());
  const std::string id = Check();
  // Even the mission's own user may not write its progress; it moves by the plays stored beside
  // it.
  EXPECT_EQ(Refusal([&] { Await(Client().Documents().Document(user + "/UserMissions/" + id).Update("progress", 1)); }),
            ErrorCode::PermissionDenied);
}

TEST_F(MissionsTest, ATestMissionFollowsThePatientsPlanAndReplacesItsLastOne) {
  server->Merge(user, {{"userType", "Physician"}});
  const std::string patient = user + "/PatientData/p1";
  server->Merge(patient, {{"status", "Unlinked"}});
  // Levels a, c and d are active and b is not. With two choices a position they are dealt out in
  // key order: a with c as its alternative, then d, which leaves level2 without one.
  server->Merge(patient + "/TrainingPlans/plan1",
                {{"status", "Active"},
                 {"games", Map{{"hover_boots", Map{{"modes", Array{"oxygen"}}, {"settings", Map{{"speed", "2"}}}}}}},
                 {"levels", Map{{"a", Map{{"levelId", "hover_reef_run"}, {"status", "Active"}}},
                                {"b", Map{{"levelId", "climbing_flow1"}, {"status", "Inactive"}}},
                                {"c", Map{{"levelId", "hover_twin_loops"}, {"status", "Active"}}},
                                {"d", Map{{"levelId", "hover_petal_path"}, {"status", "Active"}}}}}});
  const auto request = [&](std::string plan) {
    // Dropping the nine characters of "UserData/" leaves the bare account id.
    return ToJson(Map{{"therapistId", user.substr(9)},
                      {"patientRefId", "p1"},
                      {"trainingPlanId", std::move(plan)},
                      {"missionParameters", Map{{"level_choices", 2}}}});
  };
  const std::string first = Call("test_patient_training_plan", request("plan1")).AsString();
  const std::string second = Call("test_patient_training_plan", request("plan1")).AsString();
  // These missions lie under the patient's document, not the therapist's, so Mission() and
  // Active() do not reach them.
  const Map mission = server->Get(patient + "/UserMissions/" + second).value();
  EXPECT_EQ(Outline(mission), "level1:hover_reef_run | level1-alt1:hover_twin_loops\nlevel2:hover_petal_path locked\n");
  EXPECT_EQ(*FindField(FindField(mission, "levels")->AsArray()[0].AsMap(), "settings.speed"), "2");
  EXPECT_EQ(*FindField(mission, "trainingPlanReference.planId"), "plan1");
  EXPECT_EQ(server.Field(patient + "/UserMissions/" + first, "status"), "Expired");

  EXPECT_EQ(Refusal([&] { Call("test_patient_training_plan", request("nothing")); }), ErrorCode::NotFound);
  // With slashes the id would name a document further down below the plan, so it has to be a
  // single name.
  EXPECT_EQ(Refusal([&] { Call("test_patient_training_plan", request("plan1/UserMissions/x")); }),
            ErrorCode::InvalidArgument);
  Map otherTherapist = ParseJson(request("plan1")).AsMap();
  // The rest of the request is as before, so the refusal comes from naming a therapist other than
  // the signed-in account.
  otherTherapist["therapistId"] = "someone";
  EXPECT_EQ(Refusal([&] { Call("test_patient_training_plan", ToJson(otherTherapist)); }), ErrorCode::PermissionDenied);
}

}  // namespace
}  // namespace orvessa::cloud
