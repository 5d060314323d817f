/*
 * Plays levels through the navigation manager and checks what the screens, the level session and
 * the global settings go through. Fake screens record each call with its time, a fake session
 * reports the level it was given, and a fake mission source names the next step after a delay. The
 * usual path is open, load, close the loading screen and deactivate, then reactivate with the list
 * of played levels once the user returns. Several tests send a second request while the first is
 * under way, which must be refused or have no further effect.
 */
#include "app/cloud/connection_manager.h"
#include "app/navigation/navigation_manager.h"
#include "catalog/catalog_manager.h"
#include "catalog/parameters/experience_configuration_controller.h"
#include "engine/tavrin_engine_initializer.h"
#include "platform/cloud/crash_reporter.h"
#include "platform/render/quality.h"
#include "support/app_test.h"
#include "support/fake_sdk.h"

namespace orvessa::app {
namespace {

using catalog::ExperienceConfigurationController;
using catalog::GameExperienceLevel;
using testing::ElementsAre;

struct Screens : Component, NavigationManagerCallbackHandler {
  std::vector<std::string> calls;
  std::vector<PlayedLevel> played;
  double loadedAt = 0, shortestLoading = 1e9, reactivatedAt = 0;

  void OpenLoadingScreen(std::function<void()> onLoaded) override {
    calls.push_back("Open");
    // A far future time marks loading as unfinished. Closing the screen now would give a hugely
    // negative duration, which would stay the minimum and fail the test.
    loadedAt = 1e9;
    // The callback is captured by value, since it runs 0.4 seconds after this call has returned.
    CallAfter(0.4f, [this, onLoaded] {
      loadedAt = Time::Real();
      onLoaded();
    });
  }
  void CloseLoadingScreen() override {
    calls.push_back("Close");
    shortestLoading = std::min(shortestLoading, Time::Real() - loadedAt);
  }
  void Deactivate() override { calls.push_back("Deactivate"); }
  void Reactivate(const std::vector<PlayedLevel>& playedLevels) override {
    calls.push_back("Reactivate");
    played = playedLevels;
    reactivatedAt = Time::Real();
  }
};

struct Session : Component, LevelSession {
  std::string levelId;

  void Setup(NavigationManager&, GameExperienceLevel& level, const LevelRuntimeConfiguration&) override {
    // The level must be handed over before its objects become active, so that nothing in it starts
    // without knowing its level.
    EXPECT_FALSE(Object().IsActive());
    levelId = level.id;
  }
  std::optional<std::string> LevelResultId() const override { return "result of " + levelId; }
};

struct Missions : Component, MissionLevelSource {
  // The strings are taken by value because the coroutine goes on after the caller's arguments may
  // be gone. The wait leaves room for a second tap during the search, and a step other than
  // "step1" has no successor.
  Task<std::optional<NextLevel>> FindNextLevelInMission(std::string, std::string levelReference) override {
    co_await RealSeconds(0.2);
    if (levelReference != "step1") co_return std::nullopt;
    co_return NextLevel{"step2", "l3", {{"speed", "9"}}};
  }
};

class NavigationTest : public test::AppTest {
 protected:
  NavigationTest() {
    Templates::Register("Level", [](SceneObject& root) { root.AddChild("Status").Add<Session>(); });
    catalog::GameExperience& mode = catalog::CatalogAssets::AddGame("", "game").AddMode("mode");
    for (const char* id : {"l1", "l2", "l3"}) {
      GameExperienceLevel& level = mode.AddLevel(id);
      // The three levels share one template, so the session's level id is what tells them apart.
      level.levelRef = "Level";
      level.config.emplace();
      level.parameterPresets = {{"speed", "1"}, {"hand", "left"}};
    }
    levels = mode.Levels();
    AddManager<catalog::CatalogManager>();
    SetRoleList("gameModeAL", {"game"});
  }

  // Kept out of the constructor so that a test can ask for a level before the engine is there.
  void StartEngine() {
    sdk = test::FakeSdk::Install();
    Instantiate(
        [](SceneObject& root) { root.Add<engine::TavrinEngineInitializer>().settings.modelsToPreload = {"body"}; });
  }
  static NavigationManager& Navigation() { return *NavigationManager::Instance(); }
  /// The id of the level that comes to be played next.
  static std::string AwaitLevel() {
    // The search leaves out inactive objects, so a level counts from the moment it is switched on,
    // not while it is being prepared.
    RunUntil([] { return Scene::Find<Session>() != nullptr; }, 3);
    return Scene::Find<Session>()->levelId;
  }

  std::shared_ptr<test::FakeSdk> sdk;
  std::vector<GameExperienceLevel*> levels;
  Screens& screens = AddManager<Screens>();
};

TEST_F(NavigationTest, StartReplayAndCloseDriveTheScreens) {
  StartEngine();
  levels[0]->config = {.portrait = false, .portraitUpsideDown = false};
  Navigation().StartExperience(*levels[0], {.parameterOverrides = LevelParameters{{"speed", "3"}}}, screens);
  // The first level is still loading, so this request is dropped with a log entry and "l1" is what
  // comes up.
  Navigation().StartExperience(*levels[1], screens);
  EXPECT_TRUE(log.Has("NavigationManager: Exit Level before launching next one"));
  EXPECT_EQ(AwaitLevel(), "l1");
  EXPECT_TRUE(Device::IsLandscape());
  EXPECT_EQ(QualitySettings::Get().targetFrameRate, 30);
  EXPECT_EQ(cloud::CrashReporter::CustomKeys().at("modeId"), "mode");

  Navigation().RestartCurrentLevel(true, false, LevelStartOrigin::Replay);
  EXPECT_EQ(AwaitLevel(), "l1");
  // The replay keeps the override of the first start: speed 3 replaces the preset 1, and hand
  // stays at its preset "left".
  EXPECT_EQ(ExperienceConfigurationController::CurrentOverrides(), (LevelParameters{{"hand", "left"}, {"speed", "3"}}));
  EXPECT_FALSE(ConnectionManager::Instance()->requireConnection);

  // With game time stopped, the waits on the way back have to run on real time, or the exit would
  // hang after a paused level.
  Time::SetScale(0);
  const double exitedAt = Time::Real();
  Navigation().ExitExperience(true);
  RunFor(1);
  // The replay goes from "Deactivate" straight to the next "Open". The screens come back once, at
  // the exit.
  EXPECT_THAT(screens.calls, ElementsAre("Open", "Close", "Deactivate", "Open", "Close", "Deactivate", "Reactivate"));
  // The loading screen stays for at least 0.25 seconds after loading is done, and the small margin
  // absorbs rounding.
  EXPECT_GE(screens.shortestLoading, 0.25 - 1e-6);
  // The target lies half a frame past 0.1 seconds with a tolerance of one frame, which accepts a
  // return from half a frame early to one and a half frames late.
  EXPECT_NEAR(screens.reactivatedAt - exitedAt, 0.1 + kFrame / 2, kFrame);
  ASSERT_EQ(screens.played.size(), 2u);
  EXPECT_EQ(screens.played[0].Configuration->origin, LevelStartOrigin::Default);
  EXPECT_EQ(screens.played[1].Configuration->origin, LevelStartOrigin::Replay);
  EXPECT_EQ(screens.played[1].ResultId, "result of l1");

  // Inactive objects are included, so a level that was merely switched off would be found as well.
  EXPECT_FALSE(NavigationManager::CurrentLevel() || Scene::Find<Session>(Inactive::Include));
  EXPECT_TRUE(ExperienceConfigurationController::CurrentOverrides().empty());
  EXPECT_TRUE(ConnectionManager::Instance()->requireConnection);
  EXPECT_EQ(QualitySettings::Get().targetFrameRate, 60);
  ASSERT_EQ(Events("start_experience").size(), 2u);
  EXPECT_EQ(
      cloud::ToJson(Events("start_experience")[0]),
      R"({"gameId":"game","gameModeId":"mode","gameModeIndex":1,"isDailyMission":false,"levelId":"l1","levelIndex":0,"levelVersion":1})");
}

TEST_F(NavigationTest, ALevelWaitsForTheEngineAndLoadsOnceThoughItsNoticeComesTwice) {
  int loads = 0;
  const Subscription counting = Navigation().OnLevelLoaded([&](GameExperienceLevel&) { ++loads; });
  Navigation().StartExperience(*levels[0], screens);
  RunFor(2);
  // Without the engine the loading screen stays open for the full two seconds, far beyond its own
  // 0.4.
  EXPECT_THAT(screens.calls, ElementsAre("Open"));

  StartEngine();
  AwaitLevel();
  // Repeats the notice that the models are loaded. A level still listening for it would be built a
  // second time.
  sdk->preloadDone("");
  RunFor(2);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(Scene::FindAll<Session>(Inactive::Include).size(), 1u);
}

TEST_F(NavigationTest, ALevelThatCannotBeBuiltClosesTheLoadingScreenAndReturns) {
  StartEngine();
  // No template has this name. The screens were not hidden yet, so "Deactivate" is missing from
  // the calls, but they still get their return and an entry without a result.
  levels[0]->levelRef = "Nowhere";
  Navigation().StartExperience(*levels[0], screens);
  RunFor(1);
  EXPECT_EQ(log.TakeErrors("Could not load level l1"), 1);
  EXPECT_THAT(screens.calls, ElementsAre("Open", "Close", "Reactivate"));
  EXPECT_EQ(screens.played.at(0).ResultId, std::nullopt);

  // The failed level must not block the next start.
  Navigation().StartExperience(*levels[1], screens);
  EXPECT_EQ(AwaitLevel(), "l2");
}

// Two ways into levels, as the 2D screens and the 3D home are: the screens that a level hid come back, and only they.
TEST_F(NavigationTest, TheScreensThatALevelHidComeBackBeforeAnotherLevelStarts) {
  StartEngine();
  Screens& other = AddManager<Screens>();
  Navigation().StartExperience(*levels[0], screens);
  EXPECT_EQ(AwaitLevel(), "l1");
  Navigation().ExitExperience(true);
  // The exit has not finished when the other screens ask for a level. Accepting them would leave
  // the first screens hidden, so the request is refused and "other" gets no call at all.
  Navigation().StartExperience(*levels[1], other);
  EXPECT_TRUE(log.Has("NavigationManager: The screens are still returning from the last level"));
  RunFor(1);
  EXPECT_THAT(screens.calls, ElementsAre("Open", "Close", "Deactivate", "Reactivate"));
  EXPECT_THAT(other.calls, ElementsAre());
  EXPECT_EQ(Scene::Find<Session>(Inactive::Include), nullptr);

  Navigation().StartExperience(*levels[1], other);
  EXPECT_EQ(AwaitLevel(), "l2");
  RunFor(1);
  Navigation().ExitExperience(true);
  RunFor(1);
  EXPECT_THAT(screens.calls, ElementsAre("Open", "Close", "Deactivate", "Reactivate"));
  EXPECT_THAT(other.calls, ElementsAre("Open", "Close", "Deactivate", "Reactivate"));
  EXPECT_EQ(other.played.at(0).ResultId, "result of l2");
}

TEST_F(NavigationTest, NextSkipsWithheldLevelsAndReturnsAfterTheLast) {
  StartEngine();
  // With "l2" withheld, the level after "l1" is "l3", and nothing follows that.
  SetRoleList("levelDL", {"l2"});
  Navigation().StartExperience(*levels[0], screens);
  AwaitLevel();
  EXPECT_TRUE(Navigation().HasNextExperience());
  Navigation().NextExperience();
  EXPECT_EQ(AwaitLevel(), "l3");
  EXPECT_FALSE(Navigation().HasNextExperience());

  Navigation().RestartCurrentLevel(false, true, LevelStartOrigin::RestartOnFailure);
  AwaitLevel();
  // After this restart the answer for "l3" is yes, though it was no a moment ago.
  EXPECT_TRUE(Navigation().HasNextExperience());
  Navigation().NextExperience();
  RunFor(1);
  // The list is filled when the screens are reactivated. Its three entries, "l1", "l3" and "l3"
  // again, show that the last request returned to the screens instead of starting a level.
  EXPECT_EQ(screens.played.size(), 3u);
}

TEST_F(NavigationTest, AMissionGoesOnWithItsOwnNextLevelOnceForTwoTaps) {
  StartEngine();
  AddManager<Missions>();
  Navigation().StartMission({levels[0], "mission", "step1"}, screens);
  AwaitLevel();
  // The game has further levels after "l1", but in a mission they do not count as the next one.
  EXPECT_FALSE(Navigation().HasNextExperience());
  // The two plays counted at the end are "l1" and "l3", so this restart added none.
  Navigation().RestartCurrentLevel(false, false, LevelStartOrigin::RestartOnFailure);
  EXPECT_TRUE(Scene::Find<Session>());

  // Not awaited: the search takes 0.2 seconds and the second tap falls into it. Were both to
  // count, the mission would move on from "step2", which has no successor, and "l3" would not stay
  // up.
  Navigation().NextExperience();
  Step();
  Await(Navigation().NextExperience());
  EXPECT_EQ(AwaitLevel(), "l3");
  // The mission's own parameters win over the preset speed of 1.
  EXPECT_EQ(ExperienceConfigurationController::CurrentOverrides().at("speed"), "9");
  Navigation().NextExperience();
  RunFor(1);
  EXPECT_EQ(screens.played.size(), 2u);
}

TEST_F(NavigationTest, AnAdapterSeesTheLevelsParametersAndHasTheLastWord) {
  struct Adapter : Component, LevelPreferencesAdapter {
    void MaybeAdaptLevelPreferences(LevelParameters& parameters) override {
      // The current overrides must already hold the level's presets at this point, as at() throws
      // for a missing key. What the adapter writes is then not overwritten by them.
      parameters["hand"] = "not " + ExperienceConfigurationController::CurrentOverrides().at("hand");
    }
  };
  AddManager<Adapter>();
  Navigation().StartExperience(*levels[0], screens);
  // Read right after the start, without the engine and without a frame: the parameters are settled
  // before loading begins.
  EXPECT_EQ(ExperienceConfigurationController::CurrentOverrides().at("hand"), "not left");
}

}  // namespace
}  // namespace orvessa::app
