/*
 * Builds the home screen with its main tabs, and the screens and rows that list games and levels.
 * BuildHomeScreen lays a stack of panels above a bar; AddMainTab puts a face in the bar and a
 * panel in the stack and pairs them in the TabBarController, and then a builder fills that panel.
 * The newest tab is read as `tabs.tabs.back()`, so such a read must come before the next
 * AddMainTab. The tour comes after the tabs, since it points both into the catalog's page and at
 * the patients' tab.
 */
#include "content/screens/catalog/catalog_parts.h"
#include "content/screens/catalog/catalog_templates.h"
#include "content/screens/home/gamified_home.h"
#include "content/screens/progress/progress_templates.h"
#include "content/screens/therapist/therapist_templates.h"
#include "content/screens/therapist/tour_steps.h"
#include "screens/catalog/experience_category_controller.h"
#include "screens/catalog/experience_list_item_controller.h"
#include "screens/catalog/experiences_catalog_controller.h"
#include "screens/catalog/game_experience_levels_controller.h"
#include "screens/catalog/main_screen_controller.h"
#include "screens/catalog/see_all_screen_controller.h"
#include "screens/progress/progress_access.h"
#include "screens/progression/user_progression_ui_controller.h"
#include "screens/therapists/playing_as_overlay.h"
#include "screens/therapists/therapist_tabs.h"
#include "screens/widgets/tab_bar.h"

namespace orvessa::content {
namespace {

constexpr float kRim = 16;
constexpr float kCategoryPageWidth = 860;  // The next page peeps in at the edge.

// Shared by the card and the row, which differ only in the title's style; the limit of two lines
// for each text is set here for both.
void AddGameTexts(SceneObject& row, screens::ExperienceListItemController& item, const LabelStyle& titleStyle) {
  SceneObject& texts = AddColumn(row, {.name = "Texts", .gap = 0});
  Grow(texts);
  item.title = AddLabel(texts, "", titleStyle.Lines(2));
  item.subtitle = AddLabel(texts, "", Theme::kCaption.Lines(2));
}

void BuildGameCard(SceneObject& root) {
  auto& item = root.Add<screens::ExperienceListItemController>();
  // The content is inset by kRim, so the outer corner is rounder by the same 16. That keeps its
  // curve parallel to an inner corner of kRadius.
  MakeCard(root, {.gap = 0, .padding = Insets::All(kRim)}).Get<Image>().cornerRadius = Theme::kRadius + kRim;
  item.button = MakeButton(root);
  item.icon = AddGamePicture(root, {0, 440});
  SceneObject& row = AddRow(root, {.padding = Insets{28, 20, 24, 8}});
  AddGameTexts(row, item, Theme::kTitle.Sized(54));
  AddPlayMark(row, 112);
}

void BuildGameRow(SceneObject& root) {
  auto& item = root.Add<screens::ExperienceListItemController>();
  item.button = MakeButton(MakeCard(root, {.padding = Insets::All(kRim)}));
  SceneObject& row = AddRow(root);
  item.icon = AddGamePicture(row, {336, 208});
  AddGameTexts(row, item, Theme::kHeading);
  AddIcon(row, "chevron-right", Theme::kOutline, 72);
}

void BuildCategoryHeading(SceneObject& root) {
  // Negative padding lets the content reach past the row's bounds, so the tall button adds less to
  // the heading's height.
  auto& category = MakeRow(root, {.gap = 0, .padding = Insets{Theme::kTightGap, -24, -8, -24}})
                       .Add<screens::ExperienceCategoryController>();
  category.categoryName = AddLabel(root, "", Theme::kHeading);
  AddSpacer(root);
  category.seeAllBtn = AddButton(root, "catalog_see_all", {.kind = ButtonKind::Quiet});
  // Under this heading games show as large cards; the paged category and the see-all list use
  // BuildGameRow instead.
  category.experienceListItemPrefab = BuildGameCard;
}

/// Gives the column of the tab's panel.
SceneObject& AddMainTab(SceneObject& panels, SceneObject& bar, screens::TabBarController& tabs, const std::string& key,
                        std::string_view icon) {
  SceneObject& face = AddColumn(bar, {.name = key, .gap = 4, .align = Alignment::Center});
  // Each face grows alike, so the tabs share the bar's width evenly.
  Grow(face);
  // Keeps the face tall enough to touch, however small its icon and label are.
  LayoutOf(face).minHeight = Theme::kTouchSize;
  auto& button = face.Add<screens::TabBarButton>();
  button.appAccentColor = Theme::kPrimary;
  button.tabIcon = AddIcon(face, icon);
  button.tabLabelTMP = AddLabel(face, key, Theme::kCaption.Bold());
  // The key names both halves: "tab_games" for the face, which also uses it as its label, and
  // "tab_games_panel" for the panel.
  SceneObject& panel = AddUiChild(panels, key + "_panel");
  // Button and panel are stored as a pair, in the order of the calls, which is also their order in
  // the bar.
  tabs.tabs.push_back({button, panel.Add<screens::TabBarPanel>()});
  return panel;
}

/// What the tour points at on the catalog's page.
struct CatalogPage {
  // Both members are references, so they must be bound when the struct is made. It is meant for
  // use during building, while the objects surely exist.
  SceneObject& mission;
  Button& stopPlayingAs;
};

CatalogPage BuildCatalogPage(SceneObject& root, SceneObject& pageRoot, screens::MainScreenController& main) {
  const Page page = MakePage(pageRoot, {.title = "home_title"});
  main.settingsBtn = AddIconButton(page.header.actions, "settings", ButtonKind::Quiet, "AppSettings");
  page.header.title.fontSize = Theme::kDisplay.size;
  // The catalog's controller goes on the screen's root, not on the tab's panel, so it does not
  // depend on that panel being active.
  auto& home = root.Add<screens::ExperiencesCatalogController>();
  home.experiencesList = page.body;
  home.catalogPrefab = BuildCategoryHeading;

  SceneObject& playingAs = AddUiChild(page.body, "PlayingAs");
  BuildPlayingAsBanner(playingAs);

  SceneObject& card = AddUiChild(page.body, "Progression");
  BuildProgressionCard(card);
  // Needs the controller that BuildProgressionCard adds, so it cannot move above that call.
  card.Get<screens::UserProgressionUIController>().autoUpdateUI = true;
  card.SetActive(false);
  home.userProgressionPanel = card;

  SceneObject& mission = AddUiChild(page.body, "Mission");
  BuildMissionCard(mission);

  SceneObject& space = AddUiChild(page.body, "SpaceHome");
  BuildStartGameViewCard(space);

  SceneObject& inactive = AddCard(page.body, {.name = "Inactive"});
  AddHero(inactive, "account-off", "catalog_inactive_title", "catalog_inactive_text");
  inactive.SetActive(false);
  home.inactiveUserPanel = inactive;
  // The body is also the list that the controller fills. These five are the fixed parts built
  // above, so a new fixed part of the body belongs here as well.
  home.staticContent = {playingAs, card, mission, space, inactive};
  // Follows the banner's own button, so BuildPlayingAsBanner must have added the overlay and set
  // its `stopSessionBtn`.
  return {mission, *playingAs.Get<screens::PlayingAsOverlay>().stopSessionBtn};
}

void AddHomeTour(SceneObject& gamesPanel, const CatalogPage& page, screens::TabBarButton& patientsTab) {
  using enum screens::UseCase;
  using screens::TourTouches;
  auto& tour = AddTourSequence(gamesPanel);
  AddTourStep(tour, {.id = HomeWelcome, .key = "tour_home_welcome", .touches = TourTouches::None});
  // The one step with an action: it is tied to the patients' tab itself, which leads on to the
  // next part of the tour.
  AddTourStep(
      tour,
      {.id = HomeGoToPatients, .key = "tour_home_go_to_patients", .point = RectOf(patientsTab), .action = patientsTab});
  // Back here as the patient, after the plan.
  const std::vector after{PatientsTherapyPlayAs};
  // This step and the four below carry `after` and the two above do not. So the tour of this page
  // falls into a part before PatientsTherapyPlayAs and a part that follows it.
  AddTourStep(tour, {.id = HomeUserMissionInfo,
                     .key = "tour_home_mission",
                     .point = RectOf(page.mission),
                     .touches = TourTouches::None,
                     .after = after});
  AddTourStep(tour, {.id = HomeUserMissionExplainLevels,
                     .key = "tour_home_mission_levels",
                     .point = RectOf(page.mission),
                     .touches = TourTouches::None,
                     .after = after});
  AddTourStep(tour,
              {.id = HomeUserOtherList, .key = "tour_home_other_games", .touches = TourTouches::None, .after = after});
  // Points at the stop button but allows no touches, so the step explains the button without
  // ending the session.
  AddTourStep(tour, {.id = HomeUserQuitPlayAs,
                     .key = "tour_home_quit_play_as",
                     .point = RectOf(page.stopPlayingAs),
                     .touches = TourTouches::None,
                     .after = after});
  AddTourStep(tour, {.id = HomeAllSet, .key = "tour_home_all_set", .touches = TourTouches::None, .after = after});
}

}  // namespace

void BuildHomeScreen(SceneObject& root) {
  auto& main = root.Add<screens::MainScreenController>();
  RectOf(root).Fill();
  MakeColumn(root, {.gap = 0});
  root.Add<Image>().color = Theme::kBackground;
  // The panels lie over one another in a stack that takes the height the bar leaves, so switching
  // tabs does not move the layout.
  SceneObject& panels = AddStack(root, {.name = "Panels", .gap = 0});
  Grow(panels);
  SceneObject& bar = AddRow(root, {.name = "MainTabs", .gap = 0, .color = Theme::kSurface});
  bar.Get<Image>().cornerRadius = 0;
  bar.Get<Image>().shadow = Theme::kShadow;
  // On the root, which stays active while the bar hides.
  auto& tabs = root.Add<screens::TabBarController>();
  main.tabBarController = tabs;

  SceneObject& games = AddMainTab(panels, bar, tabs, "tab_games", "gamepad-variant");
  const CatalogPage page = BuildCatalogPage(root, games, main);
  SceneObject& progress = AddMainTab(panels, bar, tabs, "tab_progress", "chart-line");
  // On the root, which is active from the start, so that a tab that the role withholds never shows.
  auto& progressAccess = root.Add<screens::ProgressAccess>();
  // `back()` is the progress tab only until the patients' tab is added below. Moved further down,
  // this would give the access rule the wrong button.
  progressAccess.area = tabs.tabs.back().button->Object();
  BuildProgressTab(progress, progressAccess);
  SceneObject& patients = AddMainTab(panels, bar, tabs, "tab_patients", "account-multiple-outline");
  BuildPatientsTab(patients, main);
  // Refers to the button's component and not to the entry in the vector, so it would stay valid if
  // more tabs were pushed.
  screens::TabBarButton& patientsTab = *tabs.tabs.back().button;
  AddHomeTour(games, page, patientsTab);
  // Only a therapist has patients.
  root.Add<screens::TherapistOnly>().objects = {patientsTab.Object()};
}

void BuildSeeAllScreen(SceneObject& root) {
  auto& screen = root.Add<screens::SeeAllScreenController>();
  const Page page = MakePage(root, {.back = true});
  screen.backBtn = page.header.back;
  // The page is made without a title because the category's name takes the header's label.
  screen.categoryNameTMP = page.header.title;
  screen.list = page.body;
  screen.experienceListItemPrefab = BuildGameRow;
}

void BuildPagedCategory(SceneObject& root) {
  auto& category = MakeColumn(root, {.gap = Theme::kTightGap}).Add<screens::ExperienceCategoryController>();
  category.categoryName = AddLabel(root, "", Theme::kHeading);
  // The carousel's content is the list, so what is added to it lies side by side as pages.
  category.list = AddCarousel(root, {.align = Alignment::TopLeft}).content;
  category.experienceListItemPrefab = BuildGameRow;
  // Runs for each page that the controller asks for and turns a bare object into a column of fixed
  // width.
  category.experiencesSubListContainerPrefab = [](SceneObject& page) {
    FixSize(MakeColumn(page), kCategoryPageWidth, 0);
    // The page is its own list: the game rows become its direct children.
    page.Add<screens::ExperiencesSubListContainer>().list = page;
  };
}

void BuildGameModeRow(SceneObject& root) {
  root.name = "GameMode";
  auto& item = MakeColumn(root, {.gap = 0}).Add<screens::GameModeItemController>();
  const ListRow row = AddListRow(root, {.icon = "rocket", .chevron = true});
  item.title = row.title;
  // The button covers the root, so the divider below the row is part of the touch area too.
  item.button = MakeButton(root);
  // Kept in a field of its own so that the line can be hidden without the row.
  item.divider = AddDivider(root).Object();
}

void BuildLevelsScreen(SceneObject& root) {
  auto& screen = root.Add<screens::GameExperienceLevelsController>();
  const Page page = MakePage(root, {.back = true});
  screen.backBtn = page.header.back;
  screen.title = page.header.title;
  screen.icon = AddGamePicture(page.body, {0, 480});
  // The mode, the subtitle and the publisher follow the picture in this order; the title stands
  // apart, in the header.
  screen.gameMode = AddLabel(page.body, "", Theme::kHeading);
  screen.subtitle = AddLabel(page.body, "");
  screen.publisher = AddLabel(page.body, "", Theme::kCaption);
}

}  // namespace orvessa::content
