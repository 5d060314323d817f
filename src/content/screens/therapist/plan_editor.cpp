/*
 * Builds the editor of a therapy plan and the three sheets it opens for skills, games and
 * activities. The editor's page and the sheets are separate trees: the editor holds the sheets
 * only as builder functions, and each sheet has a controller of its own. Sliders and choices reuse
 * the setting rows of the HUD, with the title replaced and the info part hidden. The guided tour
 * runs across these trees, with steps of the editor waiting for steps that finish inside a sheet,
 * so the step ids have to match between the builders.
 */
#include "catalog/localization/localization_manager.h"
#include "content/hud/setting_rows.h"
#include "content/kit/kit.h"
#include "content/screens/catalog/catalog_parts.h"
#include "content/screens/priority_selector_content.h"
#include "content/screens/therapist/therapist_templates.h"
#include "content/screens/therapist/tour_steps.h"
#include "level/ui/settings/setting_controls.h"
#include "level/ui/settings/slider_value_controller.h"
#include "screens/plans/activities_picker_popup.h"
#include "screens/plans/games_picker_popup.h"
#include "screens/plans/skills_picker_popup.h"
#include "screens/plans/therapy_plan_details_controller.h"
#include "screens/stack/app_screens_manager.h"

namespace orvessa::content {
namespace {

using screens::TherapyPlanDetailsController;
using screens::TourTouches;
using enum screens::UseCase;

/// A card that opens a picker, with what is chosen beneath its title.
struct PickerCard {
  // References into the scene, valid as long as the card exists. The placeholder is an object, not
  // a text, because it is only shown or hidden.
  Button& button;
  Text& summary;
  SceneObject& placeholder;
};
PickerCard AddPickerCard(Element parent, std::string_view titleKey, std::string_view placeholderKey,
                         std::string_view icon, std::string name) {
  const ListRow row = AddListRow(parent, {.title = std::string(titleKey),
                                          .subtitle = " ",
                                          .icon = std::string(icon),
                                          .chevron = true,
                                          .name = std::move(name)});
  // The row already exists, so it is turned into a card in place instead of being put inside one.
  // Its root then serves as the button too, and the whole card can be tapped.
  MakeCard(row.root, {.padding = Insets::All(Theme::kPadding)});
  row.subtitle.maxLines = 4;
  // Added beside the summary under the title. Both are active here, and the editor shows the one
  // that fits the selection.
  Text& placeholder = AddLabel(*row.subtitle.Object().Parent(), placeholderKey, Theme::kCaption);
  return {MakeButton(row.root), row.subtitle, placeholder.Object()};
}

// The range is given by its two ends only, and the caller gets the slider, not the row around it.
level::SliderValueController& AddSliderCard(Element parent, std::string_view titleKey, float min, float max,
                                            std::string name) {
  SceneObject& root = AddUiChild(parent.object, std::move(name));
  BuildSliderRow(root);
  // The controller is put on the root by BuildSliderRow, so the lookup only works after that call.
  auto& row = root.Get<level::SliderSettingsController>();
  catalog::LocalizationManager::LocalizeTMP(row.titleTMP, titleKey);
  row.infoContainer->SetActive(false);
  // Two entries without a label, first the smallest and then the largest value. For the sessions
  // per week these are 1 and 7.
  row.UpdateValues({{"", NumberText(min)}, {"", NumberText(max)}});
  return *row.slider;
}

// Gives two results: the section is returned, and the choice inside it is stored through the
// reference. Both components sit on the same object.
screens::TherapyPlanSectionOptionalController& AddOptionalChoice(Element parent, std::string_view titleKey,
                                                                 std::string name,
                                                                 Ref<level::MultiToggleController>& choice) {
  SceneObject& root = AddUiChild(parent.object, std::move(name));
  BuildChoiceRow(root);
  // Assigned before anything else, since the next two lines already reach through it.
  choice = root.Get<level::MultiToggleController>();
  catalog::LocalizationManager::LocalizeTMP(choice->titleTMP, titleKey);
  choice->infoContainer->SetActive(false);
  auto& section = root.Add<screens::TherapyPlanSectionOptionalController>();
  // The canvas group covers the whole row, so title and choices can be dimmed or blocked together.
  section.canvasGroup = root.Add<CanvasGroup>();
  return section;
}

// The skills picker.

void BuildSkillRow(SceneObject& root) {
  // Title and info button share the top row, and the priority selector lies beneath it across the
  // full width. The title grows and so keeps the info button at the far end.
  auto& item = MakeColumn(root, {.name = "Skill", .gap = 0}).Add<screens::SkillListItem>();
  SceneObject& top = AddRow(root, {.name = "Top"});
  item.title = AddLabel(top, "", Theme::kBody.Bold().Lines(2));
  Grow(*item.title);
  item.infoBtn = AddIconButton(top, "information-outline", ButtonKind::Quiet, "Info");
  item.priority = AddPrioritySelector(root, "therapy_plan_priority_", ButtonKind::Secondary);
  AddDivider(root);
}

// The filter stands inside the scrolling list above the skills and moves away with them, while the
// done button stays in the footer.
void BuildSkillsPicker(SceneObject& root) {
  auto& picker = root.Add<screens::SkillsPickerPopup>();
  const SheetFrame sheet = MakeSheetFrame(root, "therapy_plan_skills_picker_title");
  Cover(root);
  picker.cancelBtn = sheet.close;
  SceneObject& filter = AddUiChild(sheet.list.content, "Filter");
  BuildChoiceRow(filter);
  picker.filter = filter.Get<level::MultiToggleController>();
  catalog::LocalizationManager::LocalizeTMP(picker.filter->titleTMP, "therapy_plan_skills_filter_title");
  picker.filter->infoContainer->SetActive(false);
  SceneObject& rows = AddColumn(sheet.list.content, {.name = "Skills", .gap = 0});
  // A sample row, switched off at once. It is more than a pattern, because the tour below takes
  // two of its targets from it.
  BuildSkillRow(AddUiChild(rows, "Skill"));
  rows.Children().front()->SetActive(false);
  picker.skills = rows;
  picker.doneBtn = AddButton(sheet.footer, "dialog_button_done", {.name = "SkillsDone"});

  // Looked up after the row is built, and inactive at this time. The steps keep pointing at this
  // very object, so a picker that destroyed the sample row would leave them without a target.
  const auto& first = rows.Children().front()->Get<screens::SkillListItem>();
  auto& tour = AddTourSequence(root);
  AddTourStep(
      tour, {.id = PatientsTherapySkillsFilter, .key = "tour_skills_filter", .point = RectOf(filter), .managed = true});
  AddTourStep(tour, {.id = PatientsTherapySkillsPriority,
                     .key = "tour_skills_priority",
                     .point = RectOf(first.priority->Object()),
                     .managed = true});
  AddTourStep(tour,
              {.id = PatientsTherapySkillsResetFilter, .key = "tour_skills_reset_filter", .point = RectOf(filter)});
  // The step points at the first row but highlights the whole list, since the second skill may be
  // anywhere in it.
  AddTourStep(tour, {.id = PatientsTherapyAddSecondSkill,
                     .key = "tour_skills_add_second",
                     .point = RectOf(first.Object()),
                     .highlight = {RectOf(sheet.list.view)},
                     .managed = true});
  // The user may scroll and choose freely during this step, so the list accepts all touches.
  AddTourStep(tour, {.id = PatientsTherapySkillsAddMore,
                     .key = "tour_skills_add_more",
                     .point = RectOf(sheet.list.view),
                     .touches = TourTouches::All});
  AddTourStep(
      tour,
      {.id = PatientsTherapySkillsDone, .key = "tour_skills_done", .point = RectOf(*picker.doneBtn), .managed = true});
}

// The games picker.

void BuildGameModeRow(SceneObject& root) {
  auto& item = MakeColumn(root, {.name = "Mode", .gap = 0}).Add<screens::GameModeListItem>();
  item.toggle = AddSwitch(root, "");
  item.title = AddLabel(*item.toggle, "", Theme::kBody);
  // The title is added after the switch and then moved to the front, so that it reads first.
  // Growing, it pushes the switch to the far end of the row.
  item.title->Object().SetSiblingIndex(0);
  Grow(*item.title);
}

// The card has three parts: a top row that is always built, the modes and the parameters. The last
// two have containers of their own, so each can be opened or left out separately.
void BuildGameRow(SceneObject& root) {
  auto& item = MakeCard(root, {.name = "Game", .gap = Theme::kTightGap}).Add<screens::GameListItem>();
  SceneObject& top = AddRow(root, {.name = "Top"});
  item.listBtn = AddIconButton(top, "chevron-right", ButtonKind::Quiet, "Expand");
  // The arrow is the icon inside the button, kept apart from the button so that it can change
  // without moving the area that is touched.
  item.arrow = IconOf(*item.listBtn).Object();
  item.title = AddLabel(top, "", Theme::kHeading.Lines(2));
  Grow(*item.title);
  item.toggle = AddSwitch(top, "");
  item.toggle->Object().name = "GameSwitch";

  SceneObject& modes = AddColumn(root, {.name = "Modes", .gap = 0});
  item.gameModesContainer = modes;
  // The rows have a column of their own inside the container, which lets the container be hidden
  // without touching the rows. The one row built here is the sample for the modes.
  SceneObject& modeRows = AddColumn(modes, {.name = "ModeRows", .gap = 0});
  BuildGameModeRow(AddUiChild(modeRows, "Mode"));
  item.gameModes = modeRows;
  SceneObject& parameters = AddColumn(root, {.name = "Parameters", .gap = Theme::kTightGap});
  AddLabel(parameters, "therapy_plan_game_parameters", Theme::kCaption.Bold());
  item.gameParamsContainer = parameters;
  // The caption stays outside this column, so the parameter rows can be cleared and filled again
  // without losing it.
  item.gameParams = AddColumn(parameters, {.name = "ParameterRows", .gap = Theme::kTightGap});
  // Parameters come in different kinds, so the item gets a builder for each kind of row, and one
  // for the line between them.
  item.gameParamListPrefab = BuildChoiceRow;
  item.sliderSettingsPrefab = BuildSliderRow;
  item.onOffToggleSettingsPrefab = BuildSwitchRow;
  item.gameParamSeparatorPrefab = BuildSeparatorRow;
}

void BuildGamesPicker(SceneObject& root) {
  auto& picker = root.Add<screens::GamesPickerPopup>();
  const SheetFrame sheet = MakeSheetFrame(root, "therapy_plan_games_picker_title");
  Cover(root);
  picker.cancelBtn = sheet.close;
  // Placed in the list above the games, not in the footer, so it scrolls away with them.
  picker.resetSelectionBtn = AddButton(sheet.list.content, "therapy_plan_games_reset",
                                       {.kind = ButtonKind::Quiet, .icon = "backup-restore", .name = "ResetGames"});
  SceneObject& rows = AddColumn(sheet.list.content, {.name = "Games"});
  BuildGameRow(AddUiChild(rows, "Game"));
  rows.Children().front()->SetActive(false);
  picker.gamesTransform = rows;
  picker.doneBtn = AddButton(sheet.footer, "dialog_button_done", {.name = "GamesDone"});

  // As in the skills picker, the tour takes its targets from the sample row, here the arrow, the
  // modes and the parameters.
  const auto& first = rows.Children().front()->Get<screens::GameListItem>();
  auto& tour = AddTourSequence(root);
  AddTourStep(tour, {.id = PatientsTherapyExperiencesArrowExpand,
                     .key = "tour_games_expand",
                     .point = RectOf(*first.listBtn),
                     .action = first.listBtn});
  AddTourStep(tour, {.id = PatientsTherapyExperiencesSelectModes,
                     .key = "tour_games_modes",
                     .point = RectOf(*first.gameModesContainer)});
  AddTourStep(tour, {.id = PatientsTherapyExperiencesInfo,
                     .key = "tour_games_settings",
                     .point = RectOf(*first.gameParamsContainer),
                     .touches = TourTouches::None});
  // Points at the same container as the step before. That one only explains and takes no touches;
  // this one leaves the touches at their default.
  AddTourStep(tour, {.id = PatientsTherapyExperiencesLeftHand,
                     .key = "tour_games_hand",
                     .point = RectOf(*first.gameParamsContainer)});
  AddTourStep(tour, {.id = PatientsTherapyExperiencesDone,
                     .key = "tour_games_done",
                     .point = RectOf(*picker.doneBtn),
                     .action = picker.doneBtn});
}

// The activities picker.

screens::LevelsStarsUIController& AddLevelStars(SceneObject& parent) {
  auto& row = AddRow(parent, {.name = "Stars", .gap = 2}).Add<screens::LevelsStarsUIController>();
  // Five stars, each with both pictures stacked in one place, so that lighting a star does not
  // move the row. They are pushed from left to right: for a rating of 3, entries 0 to 2 are the
  // ones to light.
  for (int i = 0; i < 5; ++i) {
    SceneObject& star = AddStack(row, {.name = "Star"});
    auto& toggle = star.Add<app::SpriteToggle>();
    toggle.imageOff = AddIcon(star, "star-outline", Theme::kOutline, 40);
    toggle.imageOn = AddIcon(star, "star", Theme::kStar, 40);
    row.stars.push_back(toggle);
  }
  // Hidden until the controller has a rating to show; a level without one then leaves no gap above
  // its title.
  row.Object().SetActive(false);
  return row;
}

void BuildLevelRow(SceneObject& root) {
  auto& item = MakeColumn(root, {.name = "Level", .gap = 0}).Add<screens::PlanExperienceLevelListItemController>();
  item.toggle = AddSwitch(root, "");
  SceneObject& texts = AddColumn(*item.toggle, {.name = "Texts", .gap = 0});
  Grow(texts);
  // Each part is moved to index 0, so the one moved last ends up first. The switch row goes from
  // texts, switch to spacer, texts, switch and then to picture, spacer, texts, switch. Changing
  // the order of these calls changes the order on the screen.
  texts.SetSiblingIndex(0);
  AddSpacer(*item.toggle, 20).SetSiblingIndex(0);
  item.icon = AddGamePicture(*item.toggle, {136, 100});
  item.icon->Object().SetSiblingIndex(0);
  item.stars = AddLevelStars(texts);
  item.title = AddLabel(texts, "", Theme::kBody.Bold().Lines(2));
  item.subtitle = AddLabel(texts, "", Theme::kCaption.Lines(1));
  SceneObject& line = AddRow(root, {.name = "Skills", .gap = 8});
  // The line of skills is a button of its own, apart from the switch above it, so opening the
  // skills does not select the level.
  item.listItemButton = MakeButton(line);
  item.skills = AddLabel(line, "", Theme::kCaption.Lines(1));
  Grow(*item.skills);
  item.listArrowImg = AddIcon(line, "chevron-right", Theme::kOutline, 56).Object();
  item.divider = AddDivider(root).Object();
}

// Unlike the other two pickers, this one builds no sample row: the list starts empty and the row's
// builder is handed over as the template.
void BuildActivitiesPicker(SceneObject& root) {
  auto& picker = root.Add<screens::ActivitiesPickerPopup>();
  const SheetFrame sheet = MakeSheetFrame(root, "therapy_plan_activities_picker_title");
  Cover(root);
  picker.cancelBtn = sheet.close;
  picker.levelsTransform = AddColumn(sheet.list.content, {.name = "Levels", .gap = 0});
  picker.listItemController = BuildLevelRow;
  picker.doneBtn = AddButton(sheet.footer, "dialog_button_done", {.name = "ActivitiesDone"});
}

}  // namespace

// Fills the page from top to bottom and adds the tour at the end, because its steps dereference
// the fields set before.
void BuildTherapyPlanEditor(SceneObject& root) {
  auto& editor = root.Add<TherapyPlanDetailsController>();
  const Page page = MakePage(root, {.back = true});
  editor.backBtn = page.header.back;
  editor.screenTitle = page.header.title;
  editor.deleteBtn = AddIconButton(page.header.actions, "delete", ButtonKind::Quiet, "DeletePlan");
  AddLabel(page.body, "therapy_plan_editor_intro", Theme::kCaption);

  const PickerCard skills =
      AddPickerCard(page.body, "therapy_plan_skills_title", "therapy_plan_skills_placeholder", "star-circle", "Skills");
  editor.skillsBtn = skills.button;
  editor.skillsSummaryTmp = skills.summary;
  editor.skillsPlaceholder = skills.placeholder;
  const PickerCard games = AddPickerCard(page.body, "therapy_plan_games_title", "therapy_plan_games_placeholder",
                                         "gamepad-variant", "Games");
  editor.gamesBtn = games.button;
  editor.gamesSummaryTmp = games.summary;
  editor.gamesPlaceholder = games.placeholder;
  const PickerCard levels = AddPickerCard(page.body, "therapy_plan_activities_title",
                                          "therapy_plan_activities_placeholder", "playlist-check", "Activities");
  editor.activitiesBtn = levels.button;
  editor.activitiesSummaryTmp = levels.summary;
  editor.activitiesPlaceholder = levels.placeholder;

  // The slider and the button that explains it share a column, which the tour later uses as a
  // single target.
  SceneObject& difficulty = AddColumn(page.body, {.name = "Difficulty", .gap = 0});
  editor.minDifficultySlider = AddSliderCard(difficulty, "therapy_plan_min_difficulty_label", 1, 5, "MinDifficulty");
  editor.difficultyInfoBtn =
      AddButton(difficulty, "therapy_plan_min_difficulty_more",
                {.kind = ButtonKind::Quiet, .icon = "information-outline", .name = "DifficultyInfo"});
  editor.daysSlider = AddSliderCard(page.body, "therapy_plan_sessions_per_week", 1, 7, "SessionsPerWeek");
  editor.durationSlider = AddSliderCard(page.body, "therapy_plan_session_minutes", 5, 60, "SessionLength");
  // The last argument is filled by the call, so one statement sets both the section and the toggle
  // inside it. The same holds for the focus levels.
  editor.placementContainer =
      AddOptionalChoice(page.body, "therapy_plan_placement_title", "Placement", editor.placementToggle);
  editor.focusLevelContainer =
      AddOptionalChoice(page.body, "therapy_plan_focus_levels_title", "FocusLevels", editor.focusLevelMultiToggle);

  editor.saveBtn = AddButton(page.footer, "therapy_plan_save", {.icon = "content-save", .name = "SavePlan"});
  editor.loadingSpinner = AddSpinner(page.footer).Object();
  // Hidden here, so a page that has just opened does not look as if it were saving.
  editor.loadingSpinner->SetActive(false);
  auto& tour = AddTourSequence(root);
  // Points at the slider's parent, so the step takes in more of the row than the bare slider.
  AddTourStep(tour, {.id = PatientsTherapyDuration,
                     .key = "tour_plan_duration",
                     .point = RectOf(*editor.daysSlider->Object().Parent()),
                     .touches = TourTouches::None});
  AddTourStep(tour, {.id = PatientsTherapyDifficulty,
                     .key = "tour_plan_difficulty",
                     .point = RectOf(difficulty),
                     .touches = TourTouches::None});
  AddTourStep(tour, {.id = PatientsTherapySkills,
                     .key = "tour_plan_skills",
                     .point = RectOf(*editor.skillsBtn),
                     .action = editor.skillsBtn});
  // The step it waits for is in the tour of the skills picker, so it comes up once the user is
  // back from that sheet.
  AddTourStep(tour, {.id = PatientsTherapyExperiences,
                     .key = "tour_plan_games",
                     .point = RectOf(*editor.gamesBtn),
                     .touches = TourTouches::None,
                     .after = {PatientsTherapySkillsDone}});
  AddTourStep(tour, {.id = PatientsTherapyActivities,
                     .key = "tour_plan_levels",
                     .point = RectOf(*editor.activitiesBtn),
                     .touches = TourTouches::None,
                     .after = {PatientsTherapySkillsDone}});
  // The second step on the games button: the first only explains it and takes no touches, this one
  // waits for it to be pressed.
  AddTourStep(tour, {.id = PatientsTherapyExperiencesOpen,
                     .key = "tour_plan_games_open",
                     .point = RectOf(*editor.gamesBtn),
                     .action = editor.gamesBtn,
                     .after = {PatientsTherapySkillsDone}});
  // Saving comes after the games picker has been finished, which is the last sheet the tour leads
  // through. The tour of the patient detail goes on from this step.
  AddTourStep(tour, {.id = PatientsTherapySave,
                     .key = "tour_plan_save",
                     .point = RectOf(*editor.saveBtn),
                     .action = editor.saveBtn,
                     .after = {PatientsTherapyExperiencesDone}});
  // Only the functions are stored, so the three sheets cost nothing until they are opened.
  editor.skillsPickerPopupPrefab = BuildSkillsPicker;
  editor.gamesPickerPopupPrefab = BuildGamesPicker;
  editor.activitiesPickerPopup = BuildActivitiesPicker;
}

// Hands the stack the builders of both plan screens without building either, so it has to run
// before the stack is asked to open one of them.
void SetTherapistTemplates(screens::AppScreensManager& stack) {
  stack.therapyPlanScreen = BuildTherapyPlanOverview;
  stack.therapyPlanDetailsScreen = BuildTherapyPlanEditor;
}

}  // namespace orvessa::content
