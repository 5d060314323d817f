/*
 * Flies the ship through the gamified home and checks how a mission's levels become stages, which
 * stages can be reached, and what happens on the way back from a level. Missions are written to
 * the test server as maps, and the home picks them up from there. Most cases set the levels, call
 * EnterHome and then ClimbToOrbit, and wait with RunUntil for the flight to finish before going
 * on. Coming back from a level is imitated by Deactivate followed by Reactivate with the levels
 * played, or done through the navigation manager. Clock readings around these steps check the
 * waits.
 */
#include "app/navigation/navigation_manager.h"
#include "app/preferences/app_preferences.h"
#include "catalog/data/game_experience_level.h"
#include "people/missions/user_mission_manager.h"
#include "people/progress/basic_progress_manager.h"
#include "platform/core/time.h"
#include "platform/device/camera_permission.h"
#include "screens/home/gamified_user_home_container.h"
#include "screens/home/guh_app_intro_cutscene_controller.h"
#include "screens/lock/app_screen_container.h"
#include "screens/progression/user_progression_ui_controller.h"
#include "support/screens_test.h"

namespace orvessa::screens {
namespace {

using State = GamifiedUserHomeController::State;

/// A phone that answers each question for the camera at once, as it was told.
struct AnsweringPermission : CameraPermission {
  bool HasCameraPermission() const override { return granted; }
  bool IsAndroid() const override { return true; }
  // Answers before the call returns, so the requester gets its callback while still inside its own
  // request. The flag is read at that moment, which lets a test change the answer midway.
  void RequestCameraPermission(std::function<void(PermissionAnswer)> onAnswer) override {
    onAnswer(granted ? PermissionAnswer::Granted : PermissionAnswer::Denied);
  }
  bool granted = true;
};

// The id names the level inside its mission, and results refer to it. The levelId is the catalog's
// key and is what Offered returns.
cloud::Map Level(const std::string& id, const std::string& levelId, bool locked = false) {
  return {{"id", id}, {"levelId", levelId}, {"locked", locked}};
}
// Holds the other choices for one stage. A mission has a list of these matched to its levels by
// position, so a stage without choices needs an empty entry when a later stage has some.
cloud::Map Alternatives(cloud::Array levels) { return {{"levels", std::move(levels)}}; }

class GamifiedHomeTest : public test::ScreensTest {
 protected:
  // The camera permission is installed before the launch, so the app meets this one from its
  // start. The wait for an active mission must come before its id is read, because the mission
  // appears some time after the role is set.
  GamifiedHomeTest() {
    CameraPermission::Install(permission);
    LaunchToMainScreen();
    SetUserFields({{"accessRole", "Explorer"}});
    EXPECT_TRUE(RunUntil([] { return Missions().HasActiveMission(); }));
    missionId = Missions().ActiveMission()->missionId;
    // These visits begin in the cockpit, after the first visit's flight.
    app::AppPreferences::SetBool(GUHAppIntroCutsceneController::HAS_SEEN_INTRO_KEY, true);
  }

  static people::UserMissionManager& Missions() { return *people::UserMissionManager::Instance(); }
  // Inactive objects are included because the home is hidden outside a visit and during a level,
  // and tests still need to reach it then.
  static GamifiedUserHomeContainer& Container() { return *Scene::Find<GamifiedUserHomeContainer>(Inactive::Include); }
  static GamifiedUserHomeController& Home() { return *Container().UserMissionsScreen(); }
  // Merges the fields into the mission, leaving its other fields as they were, then lets the app
  // take in the change. The server creates no special case for a new id: tests use the same call
  // to add a mission.
  void Change(const std::string& id, cloud::Map fields) {
    server->Merge(UserPath() + "/UserMissions/" + id, std::move(fields));
    Settle();
  }
  // Progress goes back to 0 so that the mission counts as unfinished. Leaving out the alternatives
  // also clears those set earlier.
  void SetLevels(cloud::Array levels, cloud::Array alternatives = {}) {
    Change(missionId, {{"levels", std::move(levels)}, {"alternateLevels", std::move(alternatives)}, {"progress", 0}});
  }
  /// The catalog ids that stage k offers, in item order.
  static std::vector<std::string> Offered(int k) {
    std::vector<std::string> ids;
    const auto items = Home().ExperienceContainers().at(k)->Find<ExperienceItemsContainerComponent>();
    // A locked stage holds no item container and gives an empty list. An index beyond the last
    // stage throws from at() instead.
    if (!items) return ids;
    for (const auto& item : items->ExperienceItemComponents()) {
      const auto& level = item->GetMissionViewModel();
      // An item without a catalog level keeps its place as a question mark, so the positions of
      // the others still match.
      ids.push_back(level && level->level ? level->level->id : "?");
    }
    return ids;
  }
  static ExperienceItemComponent& Item(int stage, int item) {
    return *Home().ExperienceContainers().at(stage)->Find<ExperienceItemsContainerComponent>()->experienceItems.at(
        item);
  }
  static void EnterHome() {
    Container().Show(std::nullopt);
    RunFor(1.5);
  }
  // Returns as soon as the ship is in orbit, which is before the flights to the stages have ended.
  // Tests that need a resting ship wait for that themselves.
  static void ClimbToOrbit() {
    Home().OnFlyToPlanet();
    ASSERT_TRUE(RunUntil([] { return Home().IsShipInOrbit(); }, 10));
  }

  // Shared with the app, so changing granted on this object takes effect after the launch too.
  // Member initialisers run before the constructor body, so it exists when the constructor
  // installs it.
  std::shared_ptr<AnsweringPermission> permission = std::make_shared<AnsweringPermission>();
  std::string missionId;
};

TEST_F(GamifiedHomeTest, TheHomesCardEntersTheCockpitOnlyWithAMissionAndOtherwiseSaysWhy) {
  StartGameViewButton& entry = *Scene::Find<StartGameViewButton>();
  EXPECT_EQ(entry.image->sprite.texture, entry.activeImage.texture);
  test::Tap(*entry.button);
  Settle();
  EXPECT_TRUE(Home().Object().IsActive());
  EXPECT_FALSE(Scene::Find<AppScreenContainer>()) << "the 2D screens are hidden";
  ASSERT_TRUE(RunUntil([] { return Home().CurrentState() == State::InCockpit; }));
  EXPECT_TRUE(Home().IsShipInCockpit());
  Home().OnExit();
  Settle();

  // With every mission archived, the card must change its picture without the screen being opened
  // again, and the tap must explain itself instead of entering.
  Await(Missions().ArchiveCurrentMissions());
  EXPECT_EQ(entry.image->sprite.texture, entry.inactiveImage.texture);
  test::Tap(*entry.button);
  Settle();
  EXPECT_TRUE(Shows("No mission yet") && Shows("Your next mission is on its way"));
  EXPECT_FALSE(Home().Object().IsActive());
}

TEST_F(GamifiedHomeTest, ThreeQuickFlightsEndAtTheLastOpenStageAndTheChosenAlternativeStartsAfterTheDive) {
  // Three empty entries put the choice d2 at index 3, beside level d. Stage 3 therefore offers
  // climbing_across1 and then gliding_numbers1.
  SetLevels({Level("a", "climbing_flow1"), Level("b", "hover_petal_path"), Level("c", "gliding_course1"),
             Level("d", "climbing_across1"), Level("e", "hover_bubble_bay", true)},
            {Alternatives({}), Alternatives({}), Alternatives({}), Alternatives({Level("d2", "gliding_numbers1")})});
  EnterHome();
  ASSERT_EQ(Home().ExperienceContainers().size(), 5u);
  EXPECT_EQ(Home().ContainerCount(), 4) << "the locked stage holds no items";
  EXPECT_EQ(Offered(3), (std::vector<std::string>{"climbing_across1", "gliding_numbers1"}));

  ClimbToOrbit();
  const double arrived = Time::Game();
  ASSERT_TRUE(RunUntil([] { return !Home().shipComponent->Flying(); }, 5));
  // The ship arrives at stage 0 and the last open stage is 3, so it flies 0 to 1, 1 to 2 and 2 to
  // 3: 3 * 0.2 = 0.6 seconds.
  EXPECT_NEAR(Time::Game() - arrived, 0.6, 0.05) << "three flights of 0.2 s";
  EXPECT_EQ(Home().CurrentContainerIndex(), 3);
  EXPECT_NEAR(Home().cameraContainerEntry->Get<SplineFollower>().Position(), 0.06f, 1e-4f);
  EXPECT_EQ(Home().CurrentState(), State::AtLevelStage);
  EXPECT_FALSE(Home().InputLocked());

  // Counted beforehand, so that the choice below is shown to add exactly one event.
  const std::size_t before = Events("user-mission-un-selected").size();
  Home().SelectExperience(Item(3, 1));
  const double chosen = Time::Game();
  const auto events = Events("user-mission-un-selected");
  ASSERT_EQ(events.size(), before + 1);
  // Item 1 of the stage was chosen, so the event names the one passed over, item 0.
  EXPECT_EQ(events.back().at("value").AsString(), "climbing_across1");

  ASSERT_TRUE(RunUntil([] { return !Home().Object().IsActiveSelf(); }, 10));
  // The small allowance absorbs rounding in the clock difference. The upper bound below keeps the
  // level from starting long after the dive.
  EXPECT_GE(Time::Game() - chosen, 2.5 - 1e-3) << "the level shows once the dive is over";
  EXPECT_LT(Time::Game() - chosen, 3);
  EXPECT_EQ(app::NavigationManager::CurrentLevel()->id, "gliding_numbers1");
}

TEST_F(GamifiedHomeTest, StagesFollowANewMissionOfAsManyLevelsAndOfferTheFirstTwoChoices) {
  SetLevels({Level("a", "climbing_flow1"), Level("b", "hover_petal_path", true)});
  EnterHome();
  EXPECT_EQ(Offered(0), (std::vector<std::string>{"climbing_flow1"}));

  // Another mission of as many open levels: its own levels, and at the choice only the first two of three.
  Change("later",
         {{"status", "Active"},
          {"createdAt", server->Get(UserPath() + "/UserMissions/" + missionId)->at("createdAt")},
          {"levels", cloud::Array{Level("x", "gliding_course1"), Level("y", "climbing_flow2"),
                                  Level("z", "hover_reef_run", true)}},
          {"alternateLevels", cloud::Array{Alternatives({}), Alternatives({Level("y2", "hover_twin_loops"),
                                                                           Level("y3", "gliding_shapes1")})}}});
  // The new mission is added before the old one expires, so that an active mission remains at each
  // step. It shares the old one's creation time, so the switch does not rest on a later date.
  Change(missionId, {{"status", "Expired"}});
  ASSERT_TRUE(Home().ActiveMission());
  ASSERT_EQ(Home().ActiveMission()->missionId, "later");
  // Leaving and entering again is the point at which the stages must show the new mission in place
  // of the old.
  Home().OnExit();
  EnterHome();
  EXPECT_EQ(Offered(0), (std::vector<std::string>{"gliding_course1"}));
  EXPECT_EQ(Offered(1), (std::vector<std::string>{"climbing_flow2", "hover_twin_loops"}));
}

TEST_F(GamifiedHomeTest, AShorterMissionThatArrivesWhileInOrbitIsBuiltAroundTheView) {
  SetLevels({Level("a", "climbing_flow1"), Level("b", "hover_petal_path"), Level("c", "gliding_course1"),
             Level("d", "climbing_across1"), Level("e", "hover_bubble_bay", true)});
  EnterHome();
  ClimbToOrbit();
  ASSERT_TRUE(RunUntil([] { return !Home().shipComponent->Flying() && !Home().InputLocked(); }, 10));
  // Index 3 matters for what follows: the next mission has only two stages, so an index kept from
  // this one would lie beyond its end.
  ASSERT_EQ(Home().CurrentContainerIndex(), 3);

  // While a level runs, the therapist replaces the mission with one of a single level.
  Container().Deactivate();
  Change("later", {{"status", "Active"},
                   {"createdAt", server->Get(UserPath() + "/UserMissions/" + missionId)->at("createdAt")},
                   {"levels", cloud::Array{Level("x", "gliding_course1")}}});
  Change(missionId, {{"status", "Expired"}});
  ASSERT_EQ(Home().ActiveMission()->missionId, "later");
  // Comes back with no played levels, so the ship has no result to wait for and only the replaced
  // mission is under test.
  Container().Reactivate({});
  ASSERT_TRUE(RunUntil([] { return !Home().shipComponent->Flying(); }, 10));
  ASSERT_EQ(Home().ExperienceContainers().size(), 2u) << "the level and the final stage";
  EXPECT_EQ(Offered(0), (std::vector<std::string>{"gliding_course1"}));
  EXPECT_TRUE(Home().IsShipInOrbit());
  // Leaving the orbit must still work after the rebuild, which shows that the ship is not stuck at
  // a stage that is gone.
  Home().OnLeaveOrbitButtonClicked();
  EXPECT_TRUE(RunUntil([] { return Home().CurrentState() == State::InCockpit; }, 20));
}

TEST_F(GamifiedHomeTest, ALevelThatTheCatalogLacksIsShownUnplayableAndNoLevelStartsWithoutTheCamera) {
  SetLevels({Level("a", "climbing_flow1"), Level("b", "comet_dash_9"), Level("c", "gliding_course1", true)});
  EnterHome();
  ExperienceItemComponent& unknown = Item(1, 0);
  EXPECT_TRUE(unknown.unplayable->IsActiveSelf());
  EXPECT_FALSE(unknown.iconMeshRenderer->Object().IsActiveSelf());
  // A level the catalog lacks is treated as locked, although the mission does not mark it so. That
  // is why the flight below stops at stage 0.
  EXPECT_TRUE(unknown.GetMissionViewModel()->IsLocked);
  EXPECT_TRUE(log.Has("The mission's level b is not in the catalog"));
  EXPECT_GE(log.TakeErrors("comet_dash_9"), 1);

  ClimbToOrbit();
  ASSERT_TRUE(RunUntil([] { return !Home().shipComponent->Flying(); }, 5));
  EXPECT_EQ(Home().CurrentContainerIndex(), 0) << "no flight to a stage that cannot be played";

  permission->granted = false;
  // The first refusal passes without a level. Three seconds are enough for the dive, which takes
  // about 2.5, so a level that started regardless would be seen.
  Home().SelectExperience(Item(0, 0));
  RunFor(3);
  EXPECT_FALSE(app::NavigationManager::CurrentLevel());
  EXPECT_TRUE(Home().Object().IsActiveSelf());
  // Input has to be free again after the refusal, or the second attempt below could never be made.
  EXPECT_FALSE(Home().InputLocked());
  // Asked again, the app explains itself in a dialog over the home, since the 2D screens are hidden.
  Home().SelectExperience(Item(0, 0));
  Settle();
  EXPECT_TRUE(Shows("May we use the camera?"));
  EXPECT_FALSE(app::NavigationManager::CurrentLevel());
}

TEST_F(GamifiedHomeTest, TheMinimapAndSwipesFlyBetweenOpenStagesOnly) {
  SetLevels({Level("a", "climbing_flow1"), Level("b", "hover_petal_path"), Level("c", "gliding_course1"),
             Level("d", "climbing_across1", true)});
  EnterHome();
  ClimbToOrbit();
  // Both conditions are needed for a longer trip: the ship may stand still between two flights
  // while input is still locked for the next one.
  const auto settled = [] { return !Home().shipComponent->Flying() && !Home().InputLocked(); };
  ASSERT_TRUE(RunUntil(settled, 5));
  ASSERT_EQ(Home().CurrentContainerIndex(), 2);
  GamifiedUserHomeMinimapComponent& map = *Home().minimap;
  ASSERT_TRUE(map.Object().IsActive());
  ASSERT_EQ(map.Waypoints().size(), 3u) << "one for each stage but the locked last";

  map.Waypoints()[0]->OnClicked();
  // The trip from stage 2 to stage 0 is made in steps. The first goes to 1, and the index says so
  // at once, before the ship gets there.
  EXPECT_EQ(Home().CurrentContainerIndex(), 1) << "the index moves as the flight starts";
  ASSERT_TRUE(RunUntil(settled, 5));
  EXPECT_EQ(Home().CurrentContainerIndex(), 0);

  // Stage 3 is locked, so the request is held to stage 2, the last open one, and is not dropped.
  Home().OnFlyToIndex(3);
  ASSERT_TRUE(RunUntil(settled, 5));
  EXPECT_EQ(Home().CurrentContainerIndex(), 2) << "no further than the last open stage";
  // A downward swipe flies ahead and an upward one flies back. At the last open stage there is
  // nowhere ahead to go.
  Home().OnSwipeDown();
  EXPECT_FALSE(Home().shipComponent->Flying()) << "nothing lies ahead";

  Home().OnSwipeUp();
  ASSERT_TRUE(RunUntil(settled, 5));
  Home().OnSwipeUp();
  ASSERT_TRUE(RunUntil(settled, 5));
  EXPECT_EQ(Home().CurrentContainerIndex(), 0);
  // The third upward swipe comes at stage 0. With no earlier stage left, it takes the ship down to
  // the cockpit.
  Home().OnSwipeUp();
  ASSERT_TRUE(RunUntil([] { return Home().CurrentState() == State::InCockpit; }, 20)) << "back down from the first";
  EXPECT_TRUE(Home().IsShipInCockpit());
  EXPECT_FALSE(map.Object().IsActive());
}

TEST_F(GamifiedHomeTest, BackFromALevelTheShipRisesAndWaitsForTheBackendToCountTheResultAtMostFourTimes) {
  SetLevels({Level("a", "climbing_flow1"), Level("b", "hover_petal_path", true)});
  EnterHome();
  ClimbToOrbit();
  ASSERT_TRUE(RunUntil([] { return !Home().shipComponent->Flying(); }, 5));
  // How long the ship keeps its thrusters on after the home is shown again with this result.
  const auto returnSeconds = [this](std::vector<app::PlayedLevel> played, double resultAfter = -1) {
    Container().Deactivate();
    RunFor(0.5);
    Container().Reactivate(played);
    const double shown = Time::Game();
    bool counted = false;
    RunUntil(
        [&] {
          // The condition is polled again and again, so the flag makes sure the result is written
          // a single time.
          if (!counted && resultAfter >= 0 && Time::Game() - shown >= resultAfter) {
            counted = true;
            Change(missionId, {{"levelResults", cloud::Array{cloud::Map{
                                                    {"id", "a"}, {"logReference", cloud::Map{{"logId", "log2"}}}}}}});
          }
          return !Home().shipComponent->Flying();
        },
        30);
    return Time::Game() - shown;
  };
  EXPECT_NEAR(returnSeconds({}), 2, 0.1) << "a quick rise and the turn level";
  // Nothing ever writes log1, so each wait runs out: 3.5 + 4 * 4 = 19.5 seconds, well inside the
  // limit of 30.
  EXPECT_NEAR(returnSeconds({{.ResultId = "log1"}}), 3.5 + 4 * 4, 0.1) << "four waits, then on as if counted";
  // A result that arrives after 9 seconds does not cut the current wait short. The second one runs
  // to its end, giving 3.5 + 2 * 4 = 11.5 seconds.
  EXPECT_NEAR(returnSeconds({{.ResultId = "log2"}}, 9), 3.5 + 2 * 4, 0.1) << "counted during the second wait";
  // Depends on the line before it, which left log2 on the server. With the result already there,
  // no wait is needed and the quick return applies.
  EXPECT_NEAR(returnSeconds({{.ResultId = "log2"}}), 2, 0.1) << "already counted";
  EXPECT_FALSE(Home().InputLocked()) << "no stage opened, so no flight follows";
}

TEST_F(GamifiedHomeTest, BackFromALevelTheCardCountsTheNewStarsInFromTheStandingBeforeIt) {
  SetLevels({Level("a", "climbing_flow1"), Level("b", "hover_petal_path", true)});
  EnterHome();
  ClimbToOrbit();
  ASSERT_TRUE(RunUntil([] { return !Home().shipComponent->Flying() && !Home().InputLocked(); }, 10));
  UserProgressionUIController& card = *Home().userProgressionUIController;
  // Kept as the text to compare with, both while the ship rises and once the new stars are counted
  // in.
  const std::string levelBefore = card.userLevelTMP->GetText();

  Home().SelectExperience(Item(0, 0));
  ASSERT_TRUE(RunUntil([] { return !Home().Object().IsActiveSelf(); }, 10));
  // The stars are added while the level is still on, so the app already knows the new standing
  // when the home returns. The card must nevertheless start from the old one.
  people::BasicProgressManager::Instance()->UpdateStarCountLocally(4);
  app::NavigationManager::Instance()->ExitExperience(true);
  ASSERT_TRUE(RunUntil([] { return Home().Object().IsActiveSelf(); }, 10));
  Settle();
  EXPECT_EQ(card.userLevelTMP->GetText(), levelBefore) << "not yet: the ship is still rising";
  // The change is awaited without a fixed time, because it follows the rise. The four stars have
  // to be enough to alter the level text, or this wait would run out.
  ASSERT_TRUE(RunUntil([&] { return card.userLevelTMP->GetText() != levelBefore; }, 20));
  EXPECT_TRUE(RunUntil([] { return !Home().InputLocked(); }, 20));
}

TEST_F(GamifiedHomeTest, AMissionSeenUnfinishedCelebratesOnceWhenALevelFinishesItAndTheShipReturnsToTheCockpit) {
  int celebrations = 0;
  const Subscription heard = Home().onCelebration.Add([&] { ++celebrations; });
  // Passes no played levels, so the return is the quick one and the mission's progress alone
  // decides whether there is a celebration.
  const auto comeBack = [] {
    Container().Deactivate();
    RunFor(0.5);
    Container().Reactivate({});
  };
  SetLevels({Level("a", "climbing_flow1"), Level("b", "hover_petal_path")});
  // Entered while progress is still 0. Having been seen unfinished is the condition for
  // celebrating later, so this must come before progress is set to 1.
  EnterHome();
  ClimbToOrbit();
  ASSERT_TRUE(RunUntil([] { return !Home().shipComponent->Flying() && !Home().InputLocked(); }, 10));

  Change(missionId, {{"progress", 1}});
  comeBack();
  ASSERT_TRUE(RunUntil([] { return Home().IsShipInCockpit(); }, 30)) << "the celebration leaves the orbit";
  EXPECT_EQ(celebrations, 1);
  ASSERT_TRUE(RunUntil([] { return Home().CurrentState() == State::InCockpit; }, 15));
  // The celebration has to be recorded as seen by now, since the second return below relies on
  // that.
  EXPECT_FALSE(Home().MissionCelebrationNotYetSeen());

  // Up again and back from another level: this mission has been celebrated.
  ClimbToOrbit();
  comeBack();
  // Eight seconds go well past the quick two-second return, so a repeated celebration would have
  // had time to begin.
  RunFor(8);
  EXPECT_EQ(celebrations, 1);
  EXPECT_TRUE(Home().IsShipInOrbit());
}

TEST_F(GamifiedHomeTest, AMissionFirstSeenFinishedNeverCelebrates) {
  int celebrations = 0;
  const Subscription heard = Home().onCelebration.Add([&] { ++celebrations; });
  // Progress is 1 from the moment the mission exists, before the home is entered. The home
  // therefore never sees it unfinished, unlike in the test above.
  Change("done", {{"status", "Active"},
                  {"createdAt", server->Get(UserPath() + "/UserMissions/" + missionId)->at("createdAt")},
                  {"levels", cloud::Array{Level("x", "gliding_course1"), Level("y", "climbing_flow2")}},
                  {"progress", 1}});
  Change(missionId, {{"status", "Expired"}});
  ASSERT_TRUE(Home().ActiveMission());
  ASSERT_EQ(Home().ActiveMission()->missionId, "done");
  EnterHome();
  ClimbToOrbit();
  // The same return as after a finished level, so the count of 0 comes from the mission's history
  // and not from a step left out.
  Container().Deactivate();
  RunFor(0.5);
  Container().Reactivate({});
  RunFor(8);
  EXPECT_EQ(celebrations, 0);
  // A celebration would have taken the ship down to the cockpit, so staying in orbit confirms the
  // count in a second way.
  EXPECT_TRUE(Home().IsShipInOrbit());
}

}  // namespace
}  // namespace orvessa::screens
