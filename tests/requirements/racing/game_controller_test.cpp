/*
 * Steps a game frame through its statuses, from the level list through loading and countdown to
 * play and back, and checks what its screens show on the way. MakeFrame builds the frame with its
 * UI and list, and Level makes definitions whose levels hold little more than a status controller.
 * The frame builds its current level from the definition it was given, and a level leaves through
 * the frame by its exit button, by EndCurrentLevel or by its own status controller. Changes of
 * status take effect over the following frames, so the tests step or wait before they look, except
 * where a change must come within the call itself.
 */
#include "requirements/racing/game_controller.h"

#include "level/status/level_status_controller.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"
#include "requirements/racing/network_manager.h"
#include "support/scene_test.h"

namespace orvessa::requirements {
namespace {

using Status = GameController::Status;

/// A frame with its UI and list, and levels that carry nothing but a level status.
class GameControllerTest : public test::SceneTest {
 protected:
  GameController& MakeFrame(util::LevelDefinitionPtr definition, bool autoStart) {
    // Inactive until the fields are filled in, because the components would otherwise start
    // without their UI, list and definition.
    SceneObject& root = Scene::Create("Frame", false);
    auto& ui = root.Add<GameUIController>();
    ui.Container = root.AddChild("Container");
    ui.ExitButton = ui.Container->Add<Button>();
    ui.TimerContainer = root.AddChild("TimerContainer");
    ui.Timer = ui.TimerContainer->Add<Text>();
    ui.keyMappingCanvas = root.AddChild("Keys");
    ui.matchMakeScreen = root.AddChild("Matchmaking");
    ui.matchMakeScreen->AddChild("Label").Add<Text>();
    ui.loadingScreen = root.AddChild("Loading").Add<CanvasGroup>();
    auto& list = root.Add<util::LevelSelectionController>();
    list.Container = root.AddChild("List");
    // Hidden at first, so that a list on show can only be the frame's doing.
    list.Container->SetActive(false);
    list.LevelsConatiner = list.Container->AddChild("Cards");
    list.LevelCard = [](SceneObject&) {};
    auto& frame = root.Add<GameController>();
    frame.uiController = ui;
    frame.levelSelectionController = list;
    frame.levelDefinition = std::move(definition);
    frame.autoStart = autoStart;
    // Has to come last: from here on the frame runs, and with autoStart it loads its level without
    // further calls.
    root.SetActive(true);
    return frame;
  }

  static util::LevelDefinitionPtr Level(std::string name, float countdown = 3, bool clearOnFinish = true,
                                        Template controller = {}) {
    return std::make_shared<util::LevelDefinition>(
        util::LevelDefinition{.LevelName = std::move(name),
                              .ComponentController = std::move(controller),
                              .LevelController = [](SceneObject& root) { root.Add<level::LevelStatusController>(); },
                              .ClearLevelOnFinish = clearOnFinish,
                              .CountdownTime = countdown});
  }

  static GameUIController& Ui(const GameController& frame) { return *frame.uiController; }
  // Looks only at the object's own flag, not at its parents. An empty or destroyed reference
  // counts as not shown.
  static bool Shows(const Ref<SceneObject>& object) { return object && object->IsActiveSelf(); }
  static std::string TimerText(const GameController& frame) { return Ui(frame).Timer->GetText(); }
};

TEST_F(GameControllerTest, StartsByItselfBehindTheLoadingScreenCountsThreeTwoOneAndPlays) {
  GameController& frame = MakeFrame(Level("Meadow", 3, true, [](SceneObject& root) { root.AddChild("Made"); }), true);
  Step();
  // Straight to loading: the list never shows.
  EXPECT_FALSE(Shows(frame.levelSelectionController->Container));
  // Three frames after the start, the level stands and its countdown has begun.
  Step(2);
  ASSERT_TRUE(frame.LevelController);
  EXPECT_EQ(frame.LevelController->name, "Meadow");
  EXPECT_EQ(frame.GetStatus(), Status::StartCountDown);
  ASSERT_TRUE(frame.tavrinController);
  EXPECT_EQ(frame.tavrinController->name, GameController::kTavrinControllerName);
  EXPECT_EQ(frame.tavrinController->Parent(), &frame.Object());
  EXPECT_TRUE(frame.tavrinController->FindDescendant("Made"));
  EXPECT_TRUE(Shows(Ui(frame).loadingScreen->Object()));
  EXPECT_TRUE(Shows(Ui(frame).Container));

  std::vector<std::string> shown;
  double seconds = 0;
  while (frame.GetStatus() == Status::StartCountDown && seconds < 10) {
    Step();
    seconds += kFrame;
    // Keeps a text only when it changes, so a number that stays for a second is listed once.
    if (shown.empty() || shown.back() != TimerText(frame)) shown.push_back(TimerText(frame));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", ""}));
  // A countdown of 3 takes four seconds: one for each number and one more with the text empty.
  EXPECT_NEAR(seconds, 4, 2 * kFrame);
  EXPECT_FALSE(Shows(Ui(frame).TimerContainer));
  Step();
  EXPECT_EQ(frame.GetStatus(), Status::Play);
  // With no time of its own to stay, the loading screen went as the countdown began.
  EXPECT_FALSE(Shows(Ui(frame).loadingScreen->Object()));
}

TEST_F(GameControllerTest, ACountdownOfNothingShowsNoNumberAndTheLoadingScreenFadesAfterItsTime) {
  GameController& frame = MakeFrame(Level("Quick", 0), true);
  Ui(frame).loadingTime = 0.5f;
  // The same three frames as with a longer countdown: a time of 0 does not skip the countdown
  // status.
  Step(3);
  ASSERT_EQ(frame.GetStatus(), Status::StartCountDown);
  EXPECT_EQ(TimerText(frame), "");
  ASSERT_TRUE(RunUntil([&] { return frame.GetStatus() == Status::Play; }, 2));
  EXPECT_EQ(TimerText(frame), "");
  // Opaque for the half second, then a fade of one.
  RunFor(0.4);
  EXPECT_FLOAT_EQ(Ui(frame).loadingScreen->alpha, 1);
  // The three looks fall at 0.4, 1.0 and 1.6 s: before the fade, within it, and after its end at
  // about 1.5.
  RunFor(0.6);
  EXPECT_GT(Ui(frame).loadingScreen->alpha, 0);
  EXPECT_LT(Ui(frame).loadingScreen->alpha, 1);
  RunFor(0.6);
  EXPECT_FALSE(Shows(Ui(frame).loadingScreen->Object()));
}

TEST_F(GameControllerTest, TheExitKeepsALevelThatIsNotClearedUntilTheNextLoad) {
  // With neither a definition nor autoStart, the frame goes to the list and waits for a choice.
  GameController& frame = MakeFrame(nullptr, false);
  Step(2);
  EXPECT_EQ(frame.GetStatus(), Status::LevelSelection);
  EXPECT_TRUE(Shows(frame.levelSelectionController->Container));

  frame.levelSelectionController->OnLevelSelection(Level("Kept", 0, false));
  ASSERT_TRUE(RunUntil([&] { return frame.GetStatus() == Status::Play; }, 3));
  // Does not keep the level alive. It turns false when the object is destroyed, which is how the
  // test tells a kept level from a cleared one.
  const Ref<SceneObject> kept = frame.LevelController;
  Ui(frame).ExitButton->onClick.Notify();
  Step(2);
  EXPECT_EQ(frame.GetStatus(), Status::LevelSelection);
  EXPECT_TRUE(kept);
  EXPECT_FALSE(Shows(Ui(frame).Container));

  // Left during its countdown, a level leaves neither its number nor the keys over the list.
  frame.SetLevel(Level("Next", 3));
  ASSERT_TRUE(RunUntil([&] { return frame.GetStatus() == Status::StartCountDown; }, 1));
  RunFor(1);
  // Makes sure that a number is on show before the exit, as the checks after it would otherwise
  // pass without anything having been hidden.
  ASSERT_TRUE(Shows(Ui(frame).TimerContainer));
  ASSERT_FALSE(TimerText(frame).empty());
  Ui(frame).ExitButton->onClick.Notify();
  Step(2);
  EXPECT_EQ(frame.GetStatus(), Status::LevelSelection);
  EXPECT_FALSE(Shows(Ui(frame).TimerContainer));
  EXPECT_FALSE(Shows(Ui(frame).keyMappingCanvas));

  frame.SetLevel(Level("Next", 0));
  Step(3);
  // Loading another level removes the kept one, so two levels do not stand side by side.
  EXPECT_FALSE(kept);
  EXPECT_EQ(frame.LevelController->name, "Next");
  // A cleared one goes at once.
  const Ref<SceneObject> next = frame.LevelController;
  frame.EndCurrentLevel();
  Step();
  EXPECT_FALSE(next);
}

TEST_F(GameControllerTest, OnlyTheListsChoiceAndAReloadBringTheLoadingScreen) {
  GameController& frame = MakeFrame(Level("Meadow", 0), true);
  ASSERT_TRUE(RunUntil([&] { return frame.GetStatus() == Status::Play; }, 3));
  // The automatic start brings the loading screen as well, so it has to be gone before the next
  // load is judged.
  ASSERT_TRUE(RunUntil([&] { return !Shows(Ui(frame).loadingScreen->Object()); }, 3));

  frame.PrepareToLoadLevel();
  Step();
  EXPECT_FALSE(Ui(frame).showLoadingScreen);
  EXPECT_EQ(frame.GetStatus(), Status::StartCountDown);

  // Held apart from the frame, which drops its own reference as soon as the reload is called.
  const Ref<SceneObject> first = frame.LevelController;
  frame.ReloadLevel();
  EXPECT_FALSE(frame.LevelController);
  Step();
  EXPECT_TRUE(Ui(frame).showLoadingScreen);
  EXPECT_FALSE(first);
  // The old level goes in one frame and the new one is built in the next.
  Step();
  EXPECT_TRUE(frame.LevelController);
}

TEST_F(GameControllerTest, ALevelWithoutNavigationIsLeftAndReplayedThroughItsFrame) {
  GameController& frame = MakeFrame(Level("Meadow", 0), true);
  ASSERT_TRUE(RunUntil([&] { return frame.GetStatus() == Status::Play; }, 3));
  Ref<level::LevelStatusController> status = frame.LevelController->Find<level::LevelStatusController>();
  RunFor(1);  // Until it has started.
  status->ExitLevel(level::LevelFinishStatus::Success, level::LevelStatusController::kNoFeeling,
                    level::NextLevelAction::Replay);
  // Checked without a step between: ExitLevel changes the frame's status within the call.
  EXPECT_EQ(frame.GetStatus(), Status::PrepareToLoad);
  ASSERT_TRUE(RunUntil([&] { return frame.GetStatus() == Status::Play; }, 3));

  // The replay has built a new level, and the old status controller went with the old one.
  status = frame.LevelController->Find<level::LevelStatusController>();
  RunFor(1);
  status->ExitLevel(level::LevelFinishStatus::Success);
  // A second call while it is being left changes nothing.
  status->ExitLevel(level::LevelFinishStatus::Success, level::LevelStatusController::kNoFeeling,
                    level::NextLevelAction::Replay);
  // Had the second call counted, the frame would be preparing a reload instead.
  EXPECT_EQ(frame.GetStatus(), Status::StartLevelSelection);
}

TEST_F(GameControllerTest, ALevelsOwnControllerReplacesTheDefinitionsOnlyWhereItHasOne) {
  const Template own = [](SceneObject& root) { root.AddChild("Own"); };
  const Template override = [own](SceneObject& root) {
    root.Add<level::LevelStatusController>();
    // The template is captured by value, so the level can still use it whenever the frame builds
    // it.
    root.Add<OverrideCurrentTavrinController>().controller = own;
  };
  // The definition's template makes nothing, but that there is one is enough for the override to
  // put its own in its place.
  auto definition = std::make_shared<util::LevelDefinition>(
      util::LevelDefinition{.ComponentController = [](SceneObject&) {}, .LevelController = override});
  GameController& frame = MakeFrame(definition, true);
  ASSERT_TRUE(RunUntil([&] { return frame.GetStatus() == Status::StartCountDown; }, 1));
  ASSERT_TRUE(frame.tavrinController);
  EXPECT_TRUE(frame.tavrinController->FindDescendant("Own"));

  // Without a template of the definition's own, the override only takes the current controller away.
  frame.SetLevel(std::make_shared<util::LevelDefinition>(util::LevelDefinition{.LevelController = override}));
  ASSERT_TRUE(RunUntil([&] { return frame.GetStatus() == Status::StartCountDown; }, 1));
  EXPECT_FALSE(frame.tavrinController);
}

TEST_F(GameControllerTest, TheKeysShowOverTheCountdownWithTheMatchmakingAsItStood) {
  auto online = std::make_shared<util::LevelDefinition>(
      util::LevelDefinition{.LevelController =
                                [](SceneObject& root) {
                                  root.Add<level::LevelStatusController>();
                                  // The level only has to hold a network manager for the
                                  // matchmaking screen to come up with the keys.
                                  root.AddChild("Network").Add<NetworkManager>().isRandom = false;
                                },
                            .CountdownTime = 1});
  GameController& frame = MakeFrame(online, true);
  ASSERT_TRUE(RunUntil([&] { return frame.GetStatus() == Status::StartCountDown; }, 1));
  Step();
  EXPECT_TRUE(Shows(Ui(frame).keyMappingCanvas));
  ASSERT_TRUE(Shows(Ui(frame).matchMakeScreen));
  // The label belongs to the frame's UI and not to the level, so the reference holds through the
  // changes of status below.
  Text& label = *Ui(frame).matchMakeScreen->FindInChildren<Text>();
  // Nobody has joined a room yet, hence 0 of 8 and no time left to show.
  EXPECT_EQ(label.GetText(), "MATCHMAKING.. 0/8");
  // Refreshed only when shown again: while the room is not ready, every frame.
  label.SetText("");
  ASSERT_TRUE(RunUntil([&] { return frame.GetStatus() == Status::Play; }, 3));
  Step();
  EXPECT_EQ(label.GetText(), "MATCHMAKING.. 0/8");
  // Hiding the keys takes the matchmaking screen away with them.
  Ui(frame).HideKeyMapping();
  EXPECT_FALSE(Shows(Ui(frame).keyMappingCanvas));
  EXPECT_FALSE(Shows(Ui(frame).matchMakeScreen));
}

}  // namespace
}  // namespace orvessa::requirements
