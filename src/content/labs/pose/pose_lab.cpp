/*
 * Registers a scene with a menu of exhibits and runs the chosen one in place of the menu. A level
 * definition carries a title, a builder for the engine side and a builder for the stage; the menu
 * controller gets a list of these and a card template, and reports a choice through
 * OnLevelSelection. Open then hides the menu and builds the exhibit under a root of its own, and
 * the back button destroys that root before it shows the menu again.
 */
#include "content/labs/pose/pose_lab.h"

#include "catalog/localization/localization_manager.h"
#include "content/input/engine_controllers.h"
#include "content/kit/kit.h"
#include "content/labs/pose/exhibits.h"
#include "engine/tavrin_engine_initializer.h"
#include "platform/scene/scene_loader.h"
#include "pose/descriptors/camera_components.h"
#include "util/level_selection/level_selection_controller.h"
#include "util/scene/disable_screen_sleep.h"

namespace orvessa::content {
namespace {

void BuildLabController(SceneObject& root) {
  BuildHolisticController(root);
  root.Add<pose::CameraPublisher>();  // For a stage whose camera follows the device's.
}

// The title is looked up here, once, so it stays in the language in force when the scene is built.
util::LevelDefinitionPtr Exhibit(std::string_view nameKey, Template stage) {
  return std::make_shared<util::LevelDefinition>(catalog::LocalizationManager::GetLocalizedStringForKey(nameKey),
                                                 BuildLabController, std::move(stage));
}

void BuildLevelCard(SceneObject& root) {
  auto& card = root.Add<util::LevelCard>();
  const ListRow row = AddListRow(MakeCard(root), {.icon = "run", .chevron = true});
  card.LevelName = row.title;
  card.Button = MakeButton(root);
}

/// Runs the exhibit in place of the menu, until its back button is tapped.
void Open(const util::LevelDefinition& exhibit, Ref<util::LevelSelectionController> menu) {
  menu->Hide();
  Instantiate(
      [&](SceneObject& root) {
        // The engine side is built before the stage, so a stage builder runs with the engine
        // objects in place.
        exhibit.ComponentController(root.AddChild("Engine"));
        exhibit.LevelController(root.AddChild("Stage"));
        Button& back =
            AddIconButton(MakeCanvas(root.AddChild("Navigation"), 1), "chevron-left", ButtonKind::Overlay, "Back");
        Float(back, Alignment::TopLeft, {Theme::kMargin, -Theme::kMargin});
        // The root can be captured by reference because the button sits beneath it and goes when
        // it goes.
        back.Keep(back.onClick.Add([menu, &root] {
          root.Destroy();
          menu->Show();
        }));
      },
      {.name = "Exhibit"});
}

}  // namespace

void BuildPoseLab(SceneObject& root) {
  SceneObject& lab = root.AddChild("PoseLab");
  lab.Add<engine::TavrinEngineInitializer>();
  lab.Add<util::DisableScreenSleep>();

  SceneObject& screen = AddUiChild(MakeCanvas(lab.AddChild("Canvas")).Object(), "Menu");
  const Page page = MakePage(screen, {.title = "pose_lab_title"});
  AddLabel(page.body, "pose_lab_hint", Theme::kCaption);

  auto& menu = lab.Add<util::LevelSelectionController>();
  menu.Container = screen;
  menu.LevelsConatiner = AddColumn(page.body);
  menu.LevelCard = BuildLevelCard;
  menu.Levels = {
      Exhibit("pose_lab_puppet", BuildPuppetExhibit), Exhibit("pose_lab_stick_figure", BuildStickFigureExhibit),
      Exhibit("pose_lab_lights", BuildLightsExhibit), Exhibit("pose_lab_constellation", BuildConstellationExhibit),
      Exhibit("pose_lab_widgets", BuildWidgetsExhibit)};
  // The handler outlives this function, so it captures a Ref in place of the local reference of
  // the same name.
  menu.OnLevelSelection = [menu = Ref(menu)](const util::LevelDefinitionPtr& exhibit) { Open(*exhibit, menu); };
}

void RegisterPoseLab() { SceneLoader::Register("Scenes/PoseLab", BuildPoseLab); }

}  // namespace orvessa::content
