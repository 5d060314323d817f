/*
 * Builds a scene in which the race tracks run from a menu of their own. The root gets one frame
 * object that holds the engine start-up, the UI controller and the game controller; three helpers
 * then build the menu, the in-race overlay and the loading screen, and write what they made into
 * those controllers. Nothing here starts a track: that is left to the controllers, which work with
 * the references they are given.
 */
#include "content/games/race/race_frame.h"

#include "app/startup/launcher.h"
#include "catalog/localization/localization_manager.h"
#include "content/hud/hud_parts.h"
#include "content/kit/kit.h"
#include "content/screens/sky_page.h"
#include "engine/tavrin_engine_initializer.h"
#include "platform/device/device.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/templates.h"
#include "platform/ui/canvas.h"
#include "requirements/racing/game_controller.h"
#include "util/level_selection/level_selection_controller.h"
#include "util/scene/disable_screen_sleep.h"

namespace orvessa::content {
namespace {

// Above the level's HUD, result and settings; the countdown and the keys over the loading screen.
constexpr int kLoadingOrder = 90, kFrameOrder = 91;

/// The catalog's level of this id. It brings its own engine components.
util::LevelDefinitionPtr Track(const std::string& levelId) {
  // One id gives both parts: "race_canyon" reads the text "race_canyon_name" and the template
  // "Levels/race_canyon". The name is stored as plain text, so a later change of language does not
  // reach it.
  return std::make_shared<util::LevelDefinition>(
      util::LevelDefinition{.LevelName = catalog::LocalizationManager::GetLocalizedStringForKey(levelId + "_name"),
                            .LevelController = Templates::Get("Levels/" + levelId)});
}

// Passed to the selection controller as a template. The title and the button are handed out
// through LevelCard, so that a level's name and action can be put on its card.
void BuildTrackCard(SceneObject& root) {
  auto& card = root.Add<util::LevelCard>();
  const ListRow row = AddListRow(MakeCard(root), {.icon = "flag-checkered", .chevron = true});
  card.LevelName = row.title;
  card.Button = MakeButton(root);
}

void AddMenu(SceneObject& frame, requirements::GameController& controller) {
  SceneObject& screen = AddUiChild(MakeCanvas(frame.AddChild("MenuCanvas")).Object(), "Menu");
  const Page page = MakePage(screen, {.title = "race_title", .back = true});
  // Back to the app, which starts again.
  page.header.back.Keep(page.header.back.onClick.Add([] { SceneLoader::Load(app::kLauncherScene); }));
  AddLabel(page.body, "race_frame_hint", Theme::kCaption);
  // On the frame and not on the screen, so that hiding the screen leaves the controller active.
  auto& menu = frame.Add<util::LevelSelectionController>();
  menu.Container = screen;
  screen.SetActive(false);  // Until the frame asks for it.
  menu.LevelsConatiner = AddGrid(page.body, 2);
  menu.LevelCard = BuildTrackCard;
  for (const char* level : {"race_tutorial", "race_canyon", "race_frost", "race_candy", "race_online"}) {
    menu.Levels.push_back(Track(level));
  }
  controller.levelSelectionController = menu;
}

// Adds two cells, which is one full row of the two-column grid it is given.
void AddKeyRow(SceneObject& grid, std::string_view keys, std::string_view whatKey) {
  AddFigure(grid, keys, kHudText.Sized(46));
  AddLabel(grid, whatKey, kHudText.Sized(40));
}

void AddFrameUi(SceneObject& frame, requirements::GameUIController& ui) {
  SceneObject& overlay = AddOverlay(frame, "FrameUi", kFrameOrder);

  SceneObject& container = AddUiChild(overlay, "Container");
  RectOf(container).Fill();
  Button& exit = AddIconButton(container, "close", ButtonKind::Overlay, "Exit");
  // Beside the level's pause button, clear of the track's strip below it.
  Float(exit, Alignment::TopRight, {-Theme::kMargin - 150, -Theme::kMargin - 130});
  ui.Container = container;
  ui.ExitButton = exit;

  Image& timer = AddShape(overlay, "Countdown", kGlass, {260, 260});
  // At 260 tall and 150 above the middle it covers 20 to 280, which leaves the place at -40 free
  // for the matchmaking pill.
  Float(timer, Alignment::Center, {0, 150}, false);
  ui.TimerContainer = timer.Object();
  Text& digits = AddFigure(timer, "", Theme::kDisplay.Sized(180).Centered().In(Theme::kSurface));
  Cover(digits);
  ui.Timer = digits;

  SceneObject& keys = AddHudCard(overlay, "KeyMapping", {0, -330});
  AddLabel(keys, "race_frame_keys", kHudText.Sized(46).Centered());
  SceneObject& grid = AddGrid(keys, 2, {.gap = 12});
  AddKeyRow(grid, "W", "race_frame_key_drive");
  AddKeyRow(grid, "A  D", "race_frame_key_steer");
  AddKeyRow(grid, "V  ← →", "race_frame_key_handlebar");
  AddKeyRow(grid, "F", "race_frame_key_off");
  ui.keyMappingCanvas = keys;

  SceneObject& matchmaking = AddHudPill(overlay, "Matchmaking");
  // Between the countdown and the keys.
  Float(matchmaking, Alignment::Center, {0, -40}, false);
  AddFigure(matchmaking, "", kHudText.Sized(52));
  ui.matchMakeScreen = matchmaking;
}

void AddLoadingScreen(SceneObject& frame, requirements::GameUIController& ui) {
  SceneObject& overlay = AddOverlay(frame, "Loading", kLoadingOrder);
  // The countdown and the keys take the middle and the foot of it.
  SceneObject& column = MakeSkyColumn(AddUiChild(overlay, "Sky"), {.gap = 16, .padding = Insets::Symmetric(80, 60)});
  AddLabel(column, "loading_title", kSkyTitle);
  AddLabel(column, "loading_hint", kSkyText);
  // Takes up the spare height, so the title and hint stay at the top.
  AddSpacer(column, 1);
  // The group sits on the overlay itself, so one alpha fades the sky and its text together.
  ui.loadingScreen = overlay.Add<CanvasGroup>();
  ui.loadingTime = 0.5f;
  overlay.SetActive(false);
}

// Both controllers are added before the helpers run, as those write straight into them.
void BuildRaceFrame(SceneObject& root) {
  Device::SetOrientation(Orientation::LandscapeLeft);
  SceneObject& frame = root.AddChild("RaceFrame");
  frame.Add<engine::TavrinEngineInitializer>();
  frame.Add<util::DisableScreenSleep>();
  auto& ui = frame.Add<requirements::GameUIController>();
  auto& controller = frame.Add<requirements::GameController>();
  controller.uiController = ui;
  AddMenu(frame, controller);
  AddFrameUi(frame, ui);
  AddLoadingScreen(frame, ui);
}

}  // namespace

// Only hands over the builder; the scene is made when it is loaded.
void RegisterRaceFrame() { SceneLoader::Register(kRaceFrameScene, BuildRaceFrame); }

}  // namespace orvessa::content
