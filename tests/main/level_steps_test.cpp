/*
 * Plays one small level inside the whole app, from the launcher through the catalog to the stored
 * result, with simulated body movement as the input. The fixture registers the level and loads the
 * launcher; Play then runs driver scripts, and the tests compare their outcome with the scene, the
 * events and the server's documents. The walk is built so that its result is known beforehand: two
 * of three gems lie on the way to the gate. Other tests leave the level at awkward moments and
 * count the entities that remain.
 */
#include "app/navigation/navigation_manager.h"
#include "app/startup/launcher.h"
#include "content/audio/music.h"
#include "content/content.h"
#include "content/level/level_builder.h"
#include "content/props/landmarks.h"
#include "content/props/pickups.h"
#include "content/props/scenery.h"
#include "engine/camera/tavrin_camera_frame_provider.h"
#include "engine/components/tavrin_component_controller.h"
#include "engine/messages/key_point_pose3d_result.h"
#include "engine/recording/recording_creator.h"
#include "input/motion/motion_input.h"
#include "input/providers/body/limb_pose_provider.h"
#include "level/ui/hud/hud_controller.h"
#include "main/drive/steps.h"
#include "platform/scene/scene_loader.h"
#include "requirements/collecting/max_score.h"
#include "requirements/waits/level_conditions.h"
#include "support/drive_test.h"
#include "support/level_test.h"
#include "support/touch.h"

namespace orvessa::main {
namespace {

using level::LevelStatusController;
using testing::HasSubstr;

/// Scores by the player's points, as the games do.
struct PointsGatherer : test::ScriptedGatherer {
  // Asks the running level each time, so no player of an earlier level is kept across a replay. A
  // level must be loaded when this is called.
  static player::PlayerCharacterController& Player() {
    return *LevelStatusController::Instance()->playerCharacterController;
  }

  int GetPlayerScore() override { return Player().GetPoints(); }
  int GetMaxPossibleScore() override { return Player().GetMaxPoints(-1); }
  float GetPlayerScoreRatio() override { return Player().GetScoreRatio(); }
};

/// A straight walk to a gate along +x, past two gems on the path and one beside it.
void BuildWalk(SceneObject& root) {
  content::LevelBuilder level(
      root, {.startPosition = {-8, 0, 0}, .startHeading = 90, .framing = content::Framing::WholeBody});
  level.AddGatherer<PointsGatherer>();
  level.AddMusic({"walk"}, "walk");
  content::AddGround(level.World(), content::Palette::Meadow(), {200, 200});
  SceneObject& gems = level.World().AddChild("Gems");
  // The first two gems lie on the line from x = -8 to the gate at x = 6; the third is 3 units to
  // the side and is missed. A straight walk thus scores 20 of 30.
  for (const Vector3 place : {Vector3{-3, 1, 0}, Vector3{1, 1, 0}, Vector3{1, 1, 3}}) {
    Instantiate(content::Mineral(), place, {}, &gems);
  }
  Instantiate(content::FinishGate(), {6, 0, 0}, Quaternion::Euler({0, 90, 0}), &level.World());

  // Adds up the gems' worth during the intro, so the maximum of 30 stands before play begins and
  // before a gem is taken.
  level.Intro().Then<requirements::AddMaxScoreFromCollectableContainer>().container = gems;
  level.Play().Then<requirements::WaitForLevelHasTag>();
}

/// The whole app, with that one level in its catalog.
class LevelSteps : public test::AppTest {
 protected:
  // The app's start is put off until the content, the template and the catalog entry are
  // registered, since the launcher scene is loaded at the end of this constructor. `levelRef` has
  // to equal the template's name, or the level cannot be built.
  LevelSteps() : AppTest(Start::Later) {
    simulator::Simulator::Install();
    content::RegisterContent();
    content::RegisterMusic("walk", {});
    Templates::Register("Walk", BuildWalk);
    catalog::GameExperienceLevel& walk =
        catalog::CatalogAssets::AddGame("", "walking").AddMode("mode").AddLevel("walk");
    walk.levelRef = "Walk";
    walk.maxStarCount = 3;
    walk.config.emplace();
    SceneLoader::Load(app::kLauncherScene);
    EXPECT_EQ(Play("include tests/journeys/first-start.drive"), "");
  }

  /// The failure's text; empty on success.
  std::string Play(std::string_view script) {
    // The driver lives for one script only. What later scripts build on, such as a running level
    // or stored results, is the state of the app.
    Driver driver;
    for (const auto add : {AddBasicSteps, AddUiSteps, AddMotionSteps, AddLevelSteps, AddResultSteps, AddReplaySteps})
      add(driver);
    return test::FailureOf(driver, script, dataFolder.Path() / "main.drive");
  }
};

TEST_F(LevelSteps, TheBodyAloneWinsALevelWhichIsThenReplayedAndQuit) {
  // The numbers after the status are the fewest and the most stars allowed, so `2 2` asks for
  // exactly two. The check for 0 results before the move shows that standing still does not finish
  // the level.
  ASSERT_EQ(
      Play("start walk\n play idle 8\n expect-results 0\n move step-forward 6\n expect-results 1 Success 2 2\n wait 9"),
      "");
  EXPECT_FALSE(Scene::Find<engine::TavrinCameraFrameProvider>());
  const std::string won = UserPath() + "/LevelResultLogs/" + LevelStatusController::Instance()->LevelResultId().value();
  EXPECT_EQ(server.Field(won, "score"), 20);
  EXPECT_EQ(server.Field(won, "level.maxScore"), 30);
  // Stays at -1 until the player picks a feeling; the tap below on child 2 turns it into 2.
  EXPECT_EQ(server.Field(won, "userFeelingFeedbackSelection"), -1);

  test::TapAt(test::ScreenCenterOf(Scene::FindObject("Feelings")->Child(2)));
  ASSERT_EQ(
      Play("tap #Replay\n play idle 8\n tap #Pause\n tap #Quit\n expect-results 2 Cancelled\n wait-for @home_title"),
      "");
  EXPECT_EQ(server.Field(won, "userFeelingFeedbackSelection"), 2);
  // Quitting from the pause menu must leave the clock running at its normal speed.
  EXPECT_EQ(Time::Scale(), 1);
  std::vector<std::string> events = EventNames();
  // Drops what came before the pause menu opened and keeps the next four events. If fewer came,
  // resize fills up with empty names and the comparison fails, as it should.
  events.erase(events.begin(), std::ranges::find(events, "game-settings-show"));
  events.resize(4);
  EXPECT_THAT(events, testing::ElementsAre("game-settings-show", "game-settings-close-level", "finish_experience",
                                           "game-settings-hide"));

  // These rely on the state left above: two results, the last one cancelled without stars, and no
  // running level. The case that starts a level therefore comes last, after the one that needs
  // none to be running.
  const std::pair<const char*, const char*> unmet[] = {
      {"expect-results 1 Cancelled", "2 results are stored"},
      {"expect-results 2 Success", "status is Cancelled"},
      {"expect-results 2 Cancelled 1 3", "has 0 stars"},
      {"expect-metric speed", "no such metric"},
      {"expect-metric quality 0.6 1", "score is 0.5"},
      {"play idle", "No level is running"},
      {"start walk\n play good", "No virtual patient knows the game walking"},
  };
  for (const auto& [script, complaint] : unmet) EXPECT_THAT(Play(script), HasSubstr(complaint));
}

TEST_F(LevelSteps, ARecordingOfTheEnginesEventsWinsTheLevelAgain) {
  ASSERT_EQ(Play("start walk\n play idle 8"), "");
  Scene::Find<engine::TavrinComponentController>()->Object().Add<engine::RecordingCreator>().StartRecording();
  // The recording is found again by its start time, written to the second, so the time is taken
  // right after the start.
  const std::string recording = Time::LocalNow().Format("yyyy-MM-dd-HH-mm-ss");
  ASSERT_EQ(Play("move step-forward 6\n expect-results 1 Success 2 2\n wait 9\n tap #Replay\n play idle 8"), "");
  // No move step is given here: the second success comes from the replayed events alone.
  EXPECT_EQ(Play("replay recording-" + recording + ".cr\n wait 2\n expect-results 2 Success 2 2"), "");
}

TEST_F(LevelSteps, AFocusLevelFillsItsBarAndScoresTheMovement) {
  ASSERT_EQ(Play(R"(start walk "key-mgsetting-focus-level-config={\"metricId\":\"quality\"}")"), "");
  auto& gatherer = *LevelStatusController::Instance()->metricsGatherer.As<PointsGatherer>();
  // Only the movement counts in a focus level. The quality of 0.876 becomes a score of 87, cut and
  // not rounded, and the recent quality of 0.01 shows as a bar filled to 0.05.
  gatherer.quality = 0.876f;
  gatherer.recentQuality = 0.01f;
  ASSERT_EQ(Play("play idle 10"), "");
  const level::HUDController& hud = *level::HUDController::Instance();
  EXPECT_TRUE(hud.FocusBarLarge->Object().IsActive());
  EXPECT_FLOAT_EQ(hud.FocusBarLarge->currentFill, 0.05f);
  // The maximum is 100 here, not the 30 of the gems. In the same way the walk below earns three
  // stars although it still passes only two gems.
  EXPECT_EQ(hud.maxScoreLabel->Score(), 100);

  EXPECT_EQ(Play("move step-forward 6\n expect-results 1 Success 3 3"), "");
  EXPECT_EQ(Events("finish_experience").at(0).at("score"), 87);
}

TEST_F(LevelSteps, AnEagerPlayerMovesNeitherBeforeTheStartNorAfterTheFinish) {
  ASSERT_EQ(Play("start walk\n move step-forward"), "");
  const SceneObject& player = PointsGatherer::Player().Object();
  ASSERT_TRUE(RunUntil([] { return LevelStatusController::Instance()->IsInGameplay(); }));
  // The movement has been going on since the level was started, yet the player still stands at the
  // start when gameplay begins.
  EXPECT_NEAR(player.Position().x, -8, 0.1);
  RunFor(10);
  EXPECT_NEAR(player.Position().x, 6, 1);
}

TEST_F(LevelSteps, ALevelCanBeLeftInAnyFrameOfItsLoading) {
  const auto navigation = app::NavigationManager::Instance();
  const auto screens = Scene::Find<app::NavigationManagerCallbackHandler>();
  // One complete visit comes first, so that whatever the app keeps after a first level is already
  // in the count of entities. It also stores the single cancelled result that the loop looks for.
  ASSERT_EQ(Play("start walk\n tap #Pause\n tap #Quit\n wait 3"), "");
  const int entities = Scene::LiveEntityCount();

  // Each round starts the level and leaves it one frame later than the round before: after 0
  // frames, then 1, then 2. The loop ends in the first round in which the level has finished
  // loading.
  for (int frames = 0;; ++frames) {
    SCOPED_TRACE(frames);
    navigation->StartExperience(*catalog::CatalogManager::GetGameExperienceLevelById("walk"), screens);
    for (int frame = 0; frame < frames; ++frame) Step();
    const auto status = LevelStatusController::Instance();
    if (status && status->LevelHasLoaded()) break;
    // Until the level's controller exists, only the navigation can call the visit off; from then
    // on the level itself is told to exit.
    status ? status->ExitLevel(level::LevelFinishStatus::Cancelled) : navigation->ExitExperience(true);
    // The count stays at 1 throughout: a level that is left while loading stores no result.
    ASSERT_EQ(Play("wait 1.5\n wait-for @home_title 0\n expect-no-text @loading_title\n expect-results 1 Cancelled"),
              "");
    ASSERT_EQ(Scene::LiveEntityCount(), entities);
  }
  // The last round broke off without leaving, so its level is still running and can now be won.
  EXPECT_EQ(Play("play idle 8\n move step-forward 6\n expect-results 2 Success 2 2"), "");
}

// A pose reaches the providers late in the frame of its delivery, after their update. They take it up in the next
// frame's update, and the player reads them in the frame after that.
TEST_F(LevelSteps, APoseMovesThePlayerTwoFramesAfterItsDelivery) {
  ASSERT_EQ(Play("start walk\n play idle 8\n move step-forward"), "");
  for (const auto& entry : Scene::Find<input::MotionInput>()->assignedInputs) {
    // Without smoothing, one pose alone starts the walk.
    if (auto* limbs = dynamic_cast<input::LimbPoseProvider*>(entry.inputs.front().get())) limbs->updateSpeed = 0;
  }
  int frame = 0, lastDelivery = 0;
  const auto controller = Scene::Find<engine::TavrinComponentController>();
  // The callback writes to locals of this test, which is why it is unsubscribed before they go out
  // of scope.
  const auto subscription =
      controller->Subscribe(engine::TypeOf<engine::KeyPointPose3dResult>(), [&](const auto&) { lastDelivery = frame; });

  const SceneObject& player = PointsGatherer::Player().Object();
  // At 240 frames a second, eight frames last 1/30 s. The limit of 500 frames ends the loop if the
  // player never moves, and the next check then fails.
  const float start = player.Position().x;
  // Eight frames to a pose, so that a late answer cannot pass for the answer to the next pose.
  while (player.Position().x == start && ++frame < 500) FrameLoop::Step(1.0 / 240);
  EXPECT_GT(player.Position().x, start);
  // The counter rises before each step, so a delivery and a movement within the same step would
  // give 0.
  EXPECT_EQ(frame - lastDelivery, 2);
  controller->Unsubscribe(subscription.Result());
}

TEST_F(LevelSteps, ALevelLeavesNothingBehind) {
  const char* kVisit = "start walk\n play idle 8\n move step-forward 2";
  const auto quit = [] {
    LevelStatusController::Instance()->ExitLevel(level::LevelFinishStatus::Cancelled);
    RunFor(3);
  };
  ASSERT_EQ(Play(kVisit), "");
  EXPECT_TRUE(std::ranges::any_of(Scene::FindObject("Music")->FindAll<AudioSource>(),
                                  [](auto source) { return source->IsPlaying(); }));
  quit();
  // Counted after a first visit, so that things loaded once and kept do not look like leftovers of
  // the second.
  const int entities = Scene::LiveEntityCount();

  ASSERT_EQ(Play(kVisit), "");
  // An object created outside the level's own tree during play has to go with the level too.
  Scene::Create("Sparks");
  quit();
  EXPECT_EQ(Scene::LiveEntityCount(), entities);
}

}  // namespace
}  // namespace orvessa::main
