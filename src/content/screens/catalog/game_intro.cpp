/*
 * Builds the screens that introduce a game, the page with all its settings and the row for a
 * diagnosis. Both intro screens go through BuildIntro and differ only in the controller that is
 * added to the root. MakeSettings serves three places: a compact column within the intro, a popup
 * over it and a page of its own. The row builders for settings are stored in the controller as
 * functions, so no setting's row is built here.
 */
#include "content/hud/setting_rows.h"
#include "content/screens/catalog/catalog_parts.h"
#include "content/screens/catalog/catalog_templates.h"
#include "screens/catalog/level_list_item_controller.h"
#include "screens/game_intro/diagnosis_list_item.h"
#include "screens/game_intro/experience_intro_controller.h"
#include "screens/game_intro/experience_settings_controller.h"
#include "screens/game_intro/game_about_popup.h"
#include "screens/popups/animated_popup_controller.h"

namespace orvessa::content {
namespace {

using screens::ExperienceIntroController, screens::ExperienceSettingsController;

constexpr float kRowGap = 20;
constexpr int kMostStars = 5;

// `root` carries the controller and `listContainer` receives the rows; they may be the same
// object. The container must already be a column, since its VerticalLayoutGroup is fetched, not
// added.
ExperienceSettingsController& MakeSettings(SceneObject& root, SceneObject& listContainer) {
  auto& settings = root.Add<ExperienceSettingsController>();
  settings.listContainer = listContainer;
  listContainer.Get<VerticalLayoutGroup>().spacing = Theme::kTightGap;
  settings.settingsTitle = BuildCategoryRow;
  // Rows within one list are 20 apart, while the container's own spacing, set above, parts the
  // titles and lists from each other.
  settings.settingsList = [](SceneObject& list) { MakeColumn(list, {.gap = kRowGap}); };
  settings.multiTogglePrefab = BuildChoiceRow;
  settings.sliderPrefab = BuildSliderRow;
  settings.onOffTogglePrefab = BuildSwitchRow;
  return settings;
}

ExperienceSettingsController& AddSettingsPopup(SceneObject& page) {
  SceneObject& root = AddUiChild(page, "AllSettings");
  const SheetFrame sheet = MakeSheetFrame(root, "game_all_settings");
  // Found by name and used unchecked, so "Sheet" must match the name that MakeSheetFrame gives
  // that child.
  sheet.panel.FindChild("Sheet")->Get<Image>().color = Theme::kBackground;
  auto& popup = root.Add<screens::AnimatedPopupController>();
  // The popup's controller moves the sheet and its backdrop as separate parts, so it needs both.
  popup.panel = RectOf(sheet.panel);
  popup.blackBg = sheet.backdrop;
  auto& settings = MakeSettings(root, sheet.list.content);
  settings.closeBtn = sheet.close;
  Cover(root);
  return settings;
}

screens::ExperienceFocusSkillsUIController& AddFocusChooser(SceneObject& parent) {
  SceneObject& card = AddCard(parent, {.name = "Focus", .padding = Insets::Symmetric(Theme::kGap, Theme::kTightGap)});
  auto& chooser = card.Add<screens::ExperienceFocusSkillsUIController>();
  // The whole card is the button, not just the chevron.
  chooser.button = MakeButton(card);
  const ListRow row = AddListRow(card, {.title = "mg_focus_selection_title",
                                        .subtitle = "mg_focus_selection_disable_focus",
                                        .icon = "target",
                                        .accent = Theme::kGood,
                                        .chevron = true});
  // The subtitle serves as the text for no focus. The label for a chosen focus is added to the
  // same parent, so either can stand in the same place while the other is hidden.
  chooser.noFocusMetricPlaceholder = row.subtitle.Object();
  chooser.selectedFocusMetric = AddLabel(*row.subtitle.Object().Parent(), "", Theme::kCaption.Bold().In(Theme::kGood));
  return chooser;
}

/// Gives the column for its rows.
SceneObject& AddSection(SceneObject& parent, std::string name, std::string_view titleKey) {
  SceneObject& section = AddColumn(parent, {.name = std::move(name), .gap = kRowGap});
  AddLabel(AddRow(section, {.padding = Insets{Theme::kTightGap, 0, 16, 0}}), titleKey, Theme::kHeading);
  // BuildIntro takes this column's Parent() to get the whole section with its heading, so no
  // further layer may come between the two.
  return AddColumn(section, {.name = "Rows", .gap = kRowGap});
}

void AddModeRow(SceneObject& list) {
  SceneObject& card = AddCard(list, {.name = "Mode", .padding = Insets::All(16)});
  auto& mode = card.Add<screens::ModeRowController>();
  // The button is made on the card, so the picture, the texts and the chevron all belong to one
  // touch area.
  mode.listButton = MakeButton(card);
  SceneObject& row = AddRow(card);
  mode.picture = AddGamePicture(row, {288, 176});
  mode.picture->cornerRadius = 20;
  SceneObject& number = AddStack(*mode.picture, {.name = "Number", .color = Theme::kSurface});
  number.Get<Image>().cornerRadius = Image::kRound;
  FixSize(number, 68, 68);
  Float(number, Alignment::TopLeft, {10, -10});
  mode.dataTmp = AddLabel(number, "", Theme::kCaption.Bold().Centered().In(Theme::kPrimary));
  SceneObject& texts = AddColumn(row, {.name = "Texts", .gap = 0});
  Grow(texts);
  mode.titleTmp = AddLabel(texts, "", Theme::kBody.Sized(46).Bold().Lines(2));
  mode.infoTmp = AddLabel(texts, "", Theme::kCaption.Lines(2));
  AddIcon(row, "chevron-right", Theme::kOutline, 72);
}

screens::LevelsStarsUIController& AddLevelStars(SceneObject& parent) {
  auto& row = AddRow(parent, {.name = "Stars", .gap = 4}).Add<screens::LevelsStarsUIController>();
  for (int i = 0; i < kMostStars; ++i) {
    SceneObject& star = AddStack(row, {.name = "Star"});
    auto& toggle = star.Add<app::SpriteToggle>();
    // Both images lie in one stack, the filled star over the outline, and the toggle picks between
    // them.
    toggle.imageOff = AddIcon(star, "star-outline", Theme::kOutline);
    toggle.imageOn = AddIcon(star, "star", Theme::kStar);
    // Pushed from left to right, so `stars[0]` is the first star and `stars[4]` the last.
    row.stars.push_back(toggle);
  }
  // The row starts hidden and its controller sits on it, so it has to be switched on from outside,
  // through the reference that the level's row keeps.
  row.Object().SetActive(false);
  return row;
}

void AddLevelRow(SceneObject& list) {
  SceneObject& card = AddCard(list, {.name = "Level", .padding = Insets::Symmetric(Theme::kGap, 24)});
  auto& level = card.Add<screens::LevelListItemController>();
  level.btn = MakeButton(card);
  SceneObject& row = AddRow(card);
  SceneObject& number = AddStack(row, {.name = "Number", .color = Theme::Soft(Theme::kPrimary)});
  FixSize(number, 112, 112);
  level.indexTMP = AddLabel(number, "", Theme::kTitle.Sized(56).Centered().In(Theme::kPrimary));
  SceneObject& texts = AddColumn(row, {.name = "Texts", .gap = 0});
  Grow(texts);
  level.title = AddLabel(texts, "", Theme::kBody.Sized(46).Bold().Lines(2));
  level.levelsStarsUIController = AddLevelStars(texts);
  // The mark lets touches through, so a tap on it still reaches the card's button.
  AddPlayMark(row, 96);
}

// The controller is already on `root` when this runs. It is taken by its base type, which lets the
// modes' controller share all the wiring.
void BuildIntro(SceneObject& root, ExperienceIntroController& intro) {
  const Page page = MakePage(root, {.back = true});
  intro.backBtn = page.header.back;
  intro.gameTitleTMP = page.header.title;
  intro.aboutBtn = AddIconButton(page.header.actions, "information-outline", ButtonKind::Quiet, "About");
  intro.settingsPageBtn = AddIconButton(page.header.actions, "tune", ButtonKind::Quiet, "Settings");

  intro.iconImg = AddGamePicture(page.body, {0, 480});
  intro.iconImg->cornerRadius = 48;
  intro.gameSubTitleTMP = AddLabel(page.body, "", Theme::kTitle.Sized(56).Centered().In(Theme::kPrimary));
  intro.focusController = AddFocusChooser(page.body);

  // A game's own levels introduce it, so they come first.
  intro.levelsTransform = AddSection(page.body, "Levels", "game_levels_title");
  // Two references for each section: the column that takes the rows, and the section around it,
  // with which the heading can be hidden too.
  intro.levelsContainer = intro.levelsTransform->Parent();
  AddLevelRow(*intro.levelsTransform);
  intro.modesTransform = AddSection(page.body, "Modes", "game_modes_title");
  intro.modesContainer = intro.modesTransform->Parent();
  AddModeRow(*intro.modesTransform);

  SceneObject& compact = AddColumn(page.body, {.name = "BasicSettings"});
  // The compact column is both root and container, so this controller sits on the very object it
  // fills.
  intro.experienceSettingsController = MakeSettings(compact, compact);
  // Set only for this compact list; the popup's controller keeps its default.
  intro.experienceSettingsController->showOnlyBaseConfiguration = true;
  intro.showAllSettingsBtn = AddButton(page.body, "game_all_settings", {.kind = ButtonKind::Secondary, .icon = "tune"});
  intro.experienceAllSettingsController = AddSettingsPopup(root);
  // Both ways to the full settings are listed. This has to come after the two buttons are made,
  // because their references are followed here.
  intro.experienceAllSettingsController->objectsToHideOnHide = {intro.showAllSettingsBtn->Object(),
                                                                intro.settingsPageBtn->Object()};

  SceneObject& about = AddUiChild(root, "AboutPopup");
  BuildAboutPopup(about);
  Cover(about);
  // Relies on BuildAboutPopup having put a GameAboutPopup on this object.
  intro.aboutPicker = about.Get<screens::GameAboutPopup>();
}

}  // namespace

void BuildGameIntroScreen(SceneObject& root) { BuildIntro(root, root.Add<ExperienceIntroController>()); }

void BuildModeIntroScreen(SceneObject& root) { BuildIntro(root, root.Add<screens::ExperienceIntroModesController>()); }

void BuildGameSettingsScreen(SceneObject& root) {
  const Page page = MakePage(root, {.title = "game_all_settings", .back = true});
  // As a page it is left by the header's back button, so `backBtn` is set here where the popup
  // sets `closeBtn`.
  MakeSettings(root, page.body).backBtn = page.header.back;
}

void BuildDiagnosisRow(SceneObject& root) {
  auto& item = MakeRow(root, {.gap = 0}).Add<screens::DiagnosisListItem>();
  item.toggle = AddCheckbox(root, "");
  item.toggle->Object().Get<HorizontalLayoutGroup>().spacing = Theme::kGap;
  Grow(*item.toggle);
  // The title is the checkbox's own label, so it belongs to the toggle and not to a separate text
  // beside it.
  item.title = LabelOf(*item.toggle);
  item.infoBtn = AddIconButton(root, "information-outline", ButtonKind::Quiet, "Info");
  // The container is the button's own object, so hiding it leaves just the checkbox in the row.
  item.infoContainer = item.infoBtn->Object();
}

}  // namespace orvessa::content
