/*
 * Builds the progress tab with its statistics, activity and insights pages, and the popups that
 * show a level, an alert or a metric. A page builder places widgets under a panel, adds the page's
 * controller and hands it references; the controller fills them later. The page builders share one
 * signature and are listed in one table, from which the tab bar is made. Rows reach the
 * controllers in two ways: as a builder function stored in a field, or as one inactive row already
 * in its list. The pages' contents start hidden beside a hidden loading ring and failure notice,
 * so at first the date navigator stands alone.
 */
#include "catalog/localization/localization_manager.h"
#include "content/hud/setting_rows.h"
#include "content/kit/kit.h"
#include "content/screens/catalog/catalog_parts.h"
#include "content/screens/progress/progress_templates.h"
#include "screens/progress/activity_info_popup.h"
#include "screens/progress/activity_log_screen.h"
#include "screens/progress/insight_alert_popup.h"
#include "screens/progress/insight_level_rows.h"
#include "screens/progress/insights_screen_controller.h"
#include "screens/progress/progress_access.h"
#include "screens/progress/statistic_screen_controller.h"
#include "screens/stack/app_screens_manager.h"
#include "screens/widgets/tab_bar.h"

namespace orvessa::content {
namespace {

using level::ScreenDataType;
using screens::IconTextComponent;

// The list is given this height for its cells, whatever the row's own layout would ask for. A line
// added to BuildLogRow, or a taller picture there, has to fit in it or this number must grow.
constexpr float kLogRowHeight = 300;
constexpr float kLogHeightInTab = 1300;  ///< Inside a page that scrolls itself.

/// The period's choice over the navigator: back, the period, forward and today. Without `periods` it steps by days.
screens::DateNavigationController& AddDateNavigator(Element parent, bool periods, bool savePeriod) {
  SceneObject& card = AddCard(parent, {.name = "DateNavigation", .gap = Theme::kTightGap});
  // Stays empty without periods, and the navigator is then given the empty reference.
  Ref<screens::DatePeriodController> chooser;
  if (periods) {
    const std::vector<Ref<Toggle>> toggles =
        AddSegments(card, {"date_period_day", "date_period_week", "date_period_month"});
    // The chooser sits on the toggles' common parent. The indices below follow the order of the
    // keys above: 0 is the day, 1 the week and 2 the month, so both must be reordered together.
    auto& period = toggles.front()->Object().Parent()->Add<screens::DatePeriodController>();
    period.saveUserSelection = savePeriod;
    period.dailyToggle = toggles[0];
    period.weeklyToggle = toggles[1];
    period.monthlyToggle = toggles[2];
    chooser = period;
  }
  SceneObject& row = AddRow(card, {.name = "Steps"});
  auto& navigator = row.Add<screens::DateNavigationController>();
  navigator.datePeriodController = chooser;
  navigator.previousBtn = AddIconButton(row, "chevron-left", ButtonKind::Secondary, "PreviousDate");
  navigator.date = AddLabel(row, "", Theme::kBody.Bold().Centered().Lines(2));
  navigator.date->Object().name = "ShownDate";
  Grow(*navigator.date);
  navigator.nextBtn = AddIconButton(row, "chevron-right", ButtonKind::Secondary, "NextDate");
  navigator.todayBtn = AddIconButton(row, "calendar-today", ButtonKind::Quiet, "Today");
  return navigator;
}

/// A loading ring and a failure notice, both hidden.
void AddLoadStates(Element parent, Ref<SceneObject>& loading, Ref<SceneObject>& error) {
  SceneObject& ring = AddColumn(parent, {.name = "Loading", .align = Alignment::Center});
  AddSpinner(ring);
  // Reserves the height of two touch targets, so the ring has air around it however small the
  // spinner is.
  LayoutOf(ring).minHeight = 2 * Theme::kTouchSize;
  ring.SetActive(false);
  // The caller's fields are filled through the reference parameters, so the statistics, activity
  // and insights controllers can share this function although they are different types.
  loading = ring;
  SceneObject& failed = AddCard(parent, {.name = "LoadFailed"});
  AddHero(failed, "alert-circle-outline", "progress_error_title", "progress_error_text", Theme::kBad);
  failed.SetActive(false);
  error = failed;
}

/// A number over what it counts, beside an icon.
IconTextComponent& AddFigure(Element parent, std::string_view icon, Color accent, std::string_view captionKey,
                             std::string name) {
  SceneObject& row = AddRow(parent, {.name = std::move(name), .gap = 20});
  auto& figure = row.Add<IconTextComponent>();
  figure.image = AddIconTile(row, icon, accent, 96);
  SceneObject& texts = AddColumn(row, {.name = "Texts", .gap = 0});
  Grow(texts);
  // Shows a zero until the controller writes a value, whereas a chip's text starts empty.
  figure.textTMP = AddLabel(texts, "0", Theme::kTitle.In(Theme::kInk).Lines(1));
  figure.textTMP->Object().name = "Value";
  AddLabel(texts, captionKey, Theme::kCaption.Lines(2));
  return figure;
}

/// A small count with its icon and what it counts, as a row of a level shows it.
IconTextComponent& AddChip(Element parent, std::string_view icon, Color accent, std::string_view captionKey,
                           std::string name, Ref<Text>* caption = nullptr) {
  SceneObject& chip = AddRow(parent, {.name = std::move(name), .gap = 8});
  auto& figure = chip.Add<IconTextComponent>();
  figure.image = AddIcon(chip, icon, accent, 48);
  figure.textTMP = AddLabel(chip, "", Theme::kBody.Bold().In(accent).Lines(1));
  // With an empty key the chip has no caption, and `caption` is then left as it was. A caller that
  // wants the label back must therefore pass a key as well.
  if (!captionKey.empty()) {
    Text& label = AddLabel(chip, captionKey, Theme::kCaption.Lines(1));
    if (caption) *caption = label;
  }
  return figure;
}

// Lays out the root itself instead of adding a child, because the caller hands over an object made
// for this notice.
void BuildNotice(SceneObject& root, std::string_view key) {
  MakeRow(root, {.name = "NoData", .padding = Insets::Symmetric(0, Theme::kTightGap)});
  AddIcon(root, "information-outline", Theme::kSecondary, 56);
  Grow(AddLabel(root, key, Theme::kCaption));
}

// A builder kept in a controller's field takes the root and nothing more, so this and the next
// function each bind one key to the notice.
void BuildNoData(SceneObject& root) { BuildNotice(root, "statistic_no_data"); }
void BuildNoSkills(SceneObject& root) { BuildNotice(root, "statistic_no_skills"); }

// The part that game and skill rows have in common. It writes straight into the fields of the
// caller's item, so that item must already be on the root. A null `info` leaves the info button
// out.
void BuildPlayTimeRow(SceneObject& root, screens::PlayTimeBar& bar, Ref<Text>& title, Ref<Text>& duration,
                      Ref<Button>* info) {
  MakeColumn(root, {.name = "PlayTime", .gap = 10, .padding = Insets::Symmetric(0, Theme::kTightGap)});
  SceneObject& top = AddRow(root, {.name = "Top"});
  title = AddLabel(top, "", Theme::kBody.Bold().Lines(2));
  Grow(*title);
  duration = AddLabel(top, "", Theme::kBody.In(Theme::kSecondary).Lines(1));
  if (info) *info = AddIconButton(top, "information-outline", ButtonKind::Quiet, "SkillInfo");
  bar.fill = AddProgressBar(root, Theme::kPrimary, 28);
}

// A game has nothing further to explain, so null is passed and the row ends with its duration.
void BuildGameRow(SceneObject& root) {
  auto& item = root.Add<screens::StatisticGameListItem>();
  BuildPlayTimeRow(root, item.playTimeSliderTMP, item.title, item.durationTMP, nullptr);
}

void BuildSkillRow(SceneObject& root) {
  auto& item = root.Add<screens::StatisticSkillListItem>();
  // The skill's item is given no duration label of its own. The label is caught here and handed to
  // the bar below, so the bar holds both its fill and its text.
  Ref<Text> duration;
  BuildPlayTimeRow(root, item.playTimeSliderTMP, item.title, duration, &item.infoBtn);
  item.playTimeSliderTMP.label = duration;
}

// Used in three places: as the statistics page's row builder, as the summary in a level's popup
// and as the hidden row in an alert's popup. A change of layout here shows in all of them.
void BuildLevelRow(SceneObject& root) {
  auto& row =
      MakeColumn(root, {.name = "LevelRow", .gap = Theme::kTightGap}).Add<screens::ExperienceLevelListItemController>();
  SceneObject& top = AddRow(root, {.name = "Top"});
  row.icon = AddGamePicture(top, {200, 124});
  SceneObject& texts = AddColumn(top, {.name = "Texts", .gap = 0});
  Grow(texts);
  row.title = AddLabel(texts, "", Theme::kBody.Bold().Lines(2));
  row.subtitle = AddLabel(texts, "", Theme::kCaption.Lines(1));
  row.infoBtn = AddIconButton(top, "chart-line", ButtonKind::Secondary, "LevelMetrics");
  SceneObject& chips = AddRow(root, {.name = "Counts", .gap = Theme::kGap});
  row.playedCount =
      AddChip(chips, "gamepad-variant", Theme::kPrimary, "statistic_chip_plays", "Plays", &row.playedCountCaption);
  row.playedSuccess = AddChip(chips, "check-circle", Theme::kGood, "statistic_chip_succeeded", "Succeeded");
  row.playedFailed = AddChip(chips, "close-circle", Theme::kBad, "statistic_chip_not_succeeded", "NotSucceeded");
  // The time carries its own unit, so the chip gets an empty key and no caption.
  row.playedTime = AddChip(chips, "clock", Theme::kSecondary, "", "Time");
  // The line is kept as an object so that it can be switched off, for instance under the last row
  // of a list.
  row.divider = AddDivider(root).Object();
}

/// A titled card with a caption under the title.
SceneObject& AddSection(Element parent, std::string_view titleKey, std::string_view captionKey, std::string name) {
  SceneObject& card = AddCard(parent, {.name = std::move(name), .gap = Theme::kTightGap});
  AddLabel(card, titleKey, Theme::kHeading);
  // An empty key adds no label at all; an empty label would still cost a gap under the title. The
  // summary card uses this.
  if (!captionKey.empty()) AddLabel(card, captionKey, Theme::kCaption);
  return card;
}

// With `ownScroll` the widgets go into a scroll list made inside the panel; without it they go
// into the panel directly, which then relies on a page around it to scroll. The controller sits on
// the panel either way, so it can be found there in both cases.
void BuildStatisticsPage(SceneObject& panel, ScreenDataType dataType, bool ownScroll) {
  SceneObject& column = ownScroll ? AddScrollList(panel, {.name = "Statistics"}).content : panel;
  auto& screen = panel.Add<screens::StatisticScreenController>();
  screen.dataType = dataType;
  // The navigator and the load states are added to the column, outside the content. They can thus
  // be seen and used while the content is hidden, so a user can leave a period that failed to
  // load.
  screen.dateNavigationController = AddDateNavigator(column, true, true);
  AddLoadStates(column, screen.loadingContainer, screen.errorContainer);
  SceneObject& content = AddColumn(column, {.name = "StatisticsContent", .gap = Theme::kGap});
  screen.listContainer = content;

  // A period without plays says so first.
  SceneObject& nothing = AddCard(content, {.name = "NoPlays"});
  // This card is not hidden by itself. It lies in the content, which as a whole is switched off
  // further down.
  AddHero(nothing, "chart-bar", "statistic_empty_title", "statistic_empty_text");
  screen.noPlaysContainer = nothing;
  SceneObject& summary = AddSection(content, "statistic_summary_title", "", "Summary");
  // Two columns hold the four figures in two rows: plays and time above, succeeded and not
  // succeeded below. The order of the next four lines is the order on screen.
  SceneObject& grid = AddGrid(summary, 2, {.name = "Figures", .gap = Theme::kGap});
  screen.playedCount = AddFigure(grid, "gamepad-variant", Theme::kPrimary, "statistic_summary_plays", "PlayedCount");
  screen.playedTime = AddFigure(grid, "clock", Theme::kPrimary, "statistic_summary_time", "PlayedTime");
  screen.playedSuccess = AddFigure(grid, "check-circle", Theme::kGood, "statistic_summary_succeeded", "PlayedSuccess");
  screen.playedFailed = AddFigure(grid, "close-circle", Theme::kBad, "statistic_summary_not_succeeded", "PlayedFailed");

  // Skills, games and levels share this parent, so one switch can take away the three sections
  // while the summary stays.
  SceneObject& details = AddColumn(content, {.name = "PeriodDetails", .gap = Theme::kGap});
  screen.periodDetails = details;

  SceneObject& skills = AddSection(details, "statistic_skills_title", "statistic_skills_caption", "Skills");
  // Left empty here: its rows come from the builders stored at the end of this function.
  screen.listSkills = AddColumn(skills, {.name = "SkillRows", .gap = Theme::kGap});
  screen.btnShowAllSkills =
      AddButton(skills, "statistic_show_all", {.kind = ButtonKind::Quiet, .name = "ShowAllSkills"});
  SceneObject& games = AddSection(details, "statistic_games_title", "statistic_games_caption", "Games");
  screen.listGames = AddColumn(games, {.name = "GameRows", .gap = Theme::kGap});
  screen.btnShowAllGames = AddButton(games, "statistic_show_all", {.kind = ButtonKind::Quiet, .name = "ShowAllGames"});

  SceneObject& levels = AddSection(details, "statistic_levels_title", "statistic_levels_caption", "Levels");
  SceneObject& filter = AddUiChild(levels, "OutcomeFilter");
  BuildChoiceRow(filter);
  // BuildChoiceRow puts the toggle controller on the object, so it can be fetched only after that
  // call. The row comes with a title and an info part; the title gets this filter's key, and the
  // info part is switched off as there is nothing to explain.
  screen.filterLevelPlayed = filter.Get<level::MultiToggleController>();
  catalog::LocalizationManager::LocalizeTMP(screen.filterLevelPlayed->titleTMP, "statistic_filter_title");
  screen.filterLevelPlayed->infoContainer->SetActive(false);
  screen.listLevelPlayed = AddColumn(levels, {.name = "LevelRows", .gap = Theme::kTightGap});
  // Hidden once it is built, until there are figures to show. The references stored above stay
  // valid, since an inactive object still exists.
  content.SetActive(false);

  // The builders are stored, not called: a row is made when there is an entry for it. Each takes
  // an empty root and puts the matching item component on it.
  screen.experienceLevelPrefab = BuildLevelRow;
  screen.statisticSkillListItemPrefab = BuildSkillRow;
  screen.statisticGameListPrefab = BuildGameRow;
  screen.noDataPlaceHolderPrefab = BuildNoData;
  screen.noSkillsPlaceHolderPrefab = BuildNoSkills;
}

// Makes one cell of the activity list. The root carries two components: the cell's controller, by
// which the list handles it, and the item, which holds the widgets to fill.
void BuildLogRow(SceneObject& root) {
  root.Add<screens::ListItemLevelResultLogController>();
  auto& item = MakeColumn(root, {.name = "LogRow", .gap = Theme::kTightGap, .padding = Insets::Symmetric(0, 20)})
                   .Add<screens::ActivityLogListItem>();
  item.listBtn = MakeButton(root);
  SceneObject& content = AddRow(root, {.name = "Content"});
  item.content = content;
  item.icon = AddGamePicture(content, {200, 124});
  SceneObject& texts = AddColumn(content, {.name = "Texts", .gap = 6});
  Grow(texts);
  item.title = AddLabel(texts, "", Theme::kBody.Bold().Lines(1));
  item.title->Object().name = "LogTitle";
  item.subtitle = AddLabel(texts, "", Theme::kCaption.Lines(1));
  // How it went and how long it took, then the score and where it was played.
  SceneObject& chips = AddRow(texts, {.name = "Chips", .gap = 24});
  // The three outcomes, and below them the two places, are built side by side and left active.
  // Which of them fits a result is decided when the row is filled, so a new outcome needs a chip
  // here and a case there.
  item.playedSuccess = AddChip(chips, "check-circle", Theme::kGood, "activity_log_succeeded", "Succeeded");
  item.playedFailed = AddChip(chips, "close-circle", Theme::kBad, "activity_log_failed", "Failed");
  item.playedCanceled = AddChip(chips, "stop-circle", Theme::kSecondary, "activity_log_stopped", "Stopped");
  item.playedTime = AddChip(chips, "clock", Theme::kSecondary, "", "Time");
  SceneObject& place = AddRow(texts, {.name = "Place", .gap = 24});
  item.score = AddChip(place, "star", Theme::kStar, "activity_log_points", "Score");
  item.playedLocationClinic = AddChip(place, "hospital-building", Theme::kPrimary, "activity_log_clinic", "Clinic");
  item.playedLocationHome = AddChip(place, "home", Theme::kPrimary, "activity_log_home", "Home");
  AddIcon(content, "chevron-right", Theme::kOutline, 64);
  item.divider = AddDivider(root).Object();
}

// Shared by the page in a tab and the screen of its own. The controller is passed in apart from
// the panel because the two can be on different objects: on the separate screen it sits on the
// root, while the widgets go into the page's body.
void FillActivityLog(screens::ActivityLogScreen& screen, SceneObject& panel, ScreenDataType dataType, bool ownScroll) {
  screen.dataType = dataType;
  // Without periods the navigator steps by single days. The last argument then has no effect, for
  // there is no chooser that could save a period.
  screen.dateNavigationController = AddDateNavigator(panel, false, false);
  AddLoadStates(panel, screen.loadingContainer, screen.errorContainer);
  SceneObject& empty = AddCard(panel, {.name = "NoActivity"});
  AddHero(empty, "calendar-blank", "activity_log_empty_title", "activity_log_empty_text");
  empty.SetActive(false);
  screen.noDataPlaceHolder = empty;

  SceneObject& card = AddCard(panel, {.name = "ActivityList", .gap = 0, .padding = Insets::Symmetric(0, 0)});
  // With the screen to itself the card takes the height that is left. Inside a scrolling page
  // there is no such rest to take, so it gets a fixed height: 1300 at 300 a row shows about four
  // rows, and the others are reached by scrolling within the card.
  if (ownScroll) {
    Grow(card);
  } else {
    LayoutOf(card).minHeight = LayoutOf(card).preferredHeight = kLogHeightInTab;
  }
  SceneObject& window = AddUiChild(card, "Window");
  Cover(window);
  // Cuts the rows off at the window's edge; without it, rows scrolled past the card would be drawn
  // over the widgets around it.
  window.Add<Mask>();
  SceneObject& rows = AddUiChild(window, "Rows");
  ScrollView& view = window.Add<ScrollView>();
  // The scroll view moves the rows and stays put itself, so it belongs on the window and not on
  // the moving object.
  view.content = RectOf(rows);
  auto& list = window.Add<screens::ListControllerLevelResultLog>();
  list.cellObject = BuildLogRow;
  list.defaultCellSize = kLogRowHeight;
  list.spacing = 0;
  list.contentPadding = Insets::Symmetric(Theme::kPadding / 2, Theme::kTightGap);
  list.scrollRect = view;
  screen.listController = list;
  screen.listContainer = card;
  // Starts hidden like the empty notice and the load states, which leaves the controller to show
  // the one that applies.
  card.SetActive(false);
}

// Gives FillActivityLog the signature that the table of pages asks for, with the controller on the
// panel itself.
void BuildActivityLogPage(SceneObject& panel, ScreenDataType dataType, bool ownScroll) {
  FillActivityLog(panel.Add<screens::ActivityLogScreen>(), panel, dataType, ownScroll);
}

/// The user's own activity log as a screen of its own, with a way back.
void BuildActivityLogScreen(SceneObject& root) {
  auto& screen = root.Add<screens::ActivityLogScreen>();
  // The page itself must not scroll, as the list does so. That goes with the `true` passed for
  // `ownScroll` below, which lets the card fill the body.
  const Page page = MakePage(root, {.title = "activity_log_title", .back = true, .scrolls = false});
  screen.backBtn = page.header.back;
  FillActivityLog(screen, page.body, ScreenDataType::User, true);
}

/// A tap on a past day of the user's own calendar shows that day's plays.
void OpenDayOnTap(SceneObject& cell) {
  Button& button = MakeButton(cell);
  // The handler runs long after this function, so it holds a Ref to the day and tests it first.
  // Inactive days ignore the tap. A missing stack, screen or navigator also ends the handler
  // early, and the tap then does nothing.
  button.Keep(button.onClick.Add([day = Ref(cell.Get<screens::CalendarDayController>())] {
    if (!day || day->State() == screens::CalendarDayController::CalendarDayControllerState::InActive) return;
    const auto stack = screens::AppScreensManager::GetAppScreensManager();
    if (!stack) return;
    const auto log = stack->OpenActivityLogScreen();
    if (!log || !log->dateNavigationController) return;
    // The navigator and the list get the same date one after the other. With one of these two
    // lines left out, the day named above the list and the plays in it could differ.
    log->dateNavigationController->SetDate(day->Date());
    log->LoadActivityLog(day->Date());
  }));
}

// The popup of one level's metrics.

void BuildMetricFilter(SceneObject& root) {
  auto& filter =
      MakeRow(root, {.name = "MetricFilter", .gap = 16, .padding = Insets::Symmetric(24, 12), .color = Theme::kSurface})
          .Add<screens::MetricGraphFilter>();
  // Fetches the image that the row's colour above calls for; a row without a colour may have none
  // to fetch.
  Image& ground = root.Get<Image>();
  ground.cornerRadius = Image::kRound;
  ground.borderWidth = 3;
  ground.borderColor = Theme::kLine;
  filter.toggleBgImg = ground;
  filter.filterToggle = MakeButton(root);
  // A short bar in the look of the graph's line, which ties this filter to its curve.
  filter.graphLineImg = AddShape(root, "Line", Theme::kPrimary, {48, 10});
  filter.metricNameTMP = AddLabel(root, "", Theme::kBody.Bold().Lines(2));
  Grow(*filter.metricNameTMP);
  filter.topImprovement = AddChip(root, "trending-up", Theme::kGood, "", "Improving");
  filter.toImprove = AddChip(root, "trending-down", Theme::kBad, "", "ToImprove");
  filter.infoBtn = AddIconButton(root, "information-outline", ButtonKind::Quiet, "MetricInfo");
}

// Fills a sheet from top to bottom with the dates, the level's summary, a notice for missing data
// and the graph card. Under the plot come a filter for all graphs and an empty column that takes
// one filter for each metric.
void BuildActivityInfoPopup(SceneObject& root) {
  auto& popup = root.Add<screens::ActivityInfoPopup>();
  const SheetFrame sheet = MakeSheetFrame(root, "activity_info_title");
  Cover(root);
  popup.cancelBtn = sheet.close;
  SceneObject& body = sheet.list.content;
  // Offers the periods but does not save the choice, unlike the statistics and insights pages, so
  // looking at a level by month here leaves the period saved for those pages alone.
  popup.dateNavigationController = AddDateNavigator(body, true, false);
  SceneObject& summary = AddUiChild(body, "Summary");
  // BuildLevelRow returns nothing; it leaves its controller on the object, from where the next
  // line fetches it.
  BuildLevelRow(summary);
  popup.experienceLevelListItemController = summary.Get<screens::ExperienceLevelListItemController>();

  SceneObject& noData = AddCard(body, {.name = "NoGraphs"});
  AddHero(noData, "chart-line", "activity_info_no_data_title", "activity_info_no_data_text");
  popup.noDataGameObject = noData;

  SceneObject& graphCard = AddCard(body, {.name = "Graph", .gap = Theme::kTightGap});
  AddLabel(graphCard, "activity_info_graph_title", Theme::kHeading);
  AddLabel(graphCard, "activity_info_graph_caption", Theme::kCaption);
  // Charts read left to right in every language.
  SceneObject& plot = AddUiChild(graphCard, "Plot");
  // The plot has no text or picture to give it a height, so the layout could squeeze it flat.
  // Minimum and preferred height are set alike, which holds it at 640. The other charts here do
  // the same with their own heights.
  LayoutOf(plot).minHeight = LayoutOf(plot).preferredHeight = 640;
  LineChart& chart = plot.Add<LineChart>();
  chart.color = Theme::kSecondary;
  chart.gridColor = Theme::kLine;
  auto& graph = graphCard.Add<screens::ActivityGraph>();
  graph.chart = chart;
  // Colours to tell the metrics' lines apart. The chart's own two greys, kSecondary and kLine, are
  // not among them, so a line is not taken for the grid or the axis text.
  graph.materials = {Theme::kPrimary,      Color::Hex(0xD9480F), Theme::kGood,
                     Color::Hex(0x9C36B5), Color::Hex(0x1971C2), Color::Hex(0xB08800)};
  AddLabel(graphCard, "activity_info_axis_plays", Theme::kCaption.Centered());
  popup.activityGraph = graph;

  SceneObject& all = AddUiChild(graphCard, "AllGraphs");
  // Reuses the filter of a single metric, then takes off what makes no sense for the whole set:
  // the two trend chips and the info button. The name is set here, since the builder leaves it
  // empty.
  BuildMetricFilter(all);
  auto& allFilter = all.Get<screens::MetricGraphFilter>();
  allFilter.color = Theme::kInk;
  catalog::LocalizationManager::LocalizeTMP(allFilter.metricNameTMP, "activity_info_all_graphs");
  allFilter.topImprovement->Object().SetActive(false);
  allFilter.toImprove->Object().SetActive(false);
  allFilter.infoBtn->Object().SetActive(false);
  // Starts switched on. The colour is set beforehand, so it is in place when the filter first
  // changes its look.
  allFilter.Toggle(true);
  popup.allGraphsFilter = allFilter;
  popup.filterTransform = AddColumn(graphCard, {.name = "Filters", .gap = Theme::kTightGap});
  // Stored as a builder, since the number of metrics is not known until a level's data is there.
  popup.metricGraphFilter = BuildMetricFilter;
}

// The insights.

constexpr Color kSessionColor = Theme::kPrimary;
// The day cells and the legend both take their colours from this pair, so a change here keeps the
// marks and their key alike.
constexpr Color kHomeColor = Theme::kGood;

void BuildCalendarDay(SceneObject& root) {
  // At the bottom, so that the days of a row line up under weekdays of one line and of two.
  auto& day =
      MakeColumn(root, {.name = "Day", .gap = 4, .align = Alignment::Bottom}).Add<screens::CalendarDayController>();
  // Hebrew and Arabic name the whole weekday: two short lines at most, within the day's column.
  day.dayTMP = AddLabel(root, "", Theme::kCaption.Bold().Sized(32).Centered().Lines(2));
  LayoutElement& name = LayoutOf(*day.dayTMP);
  // Pins the name to the disc's width of 104. A longer weekday then wraps to its second line
  // instead of widening its column and pushing the other days aside.
  name.minWidth = name.preferredWidth = 104;
  name.flexibleWidth = 0;
  SceneObject& disc = AddStack(root, {.name = "Disc", .gap = 0});
  FixSize(disc, 104, 104);
  // At home: a ring that fills; at the clinic: a filled disc.
  Image& home = AddShape(disc, "Home", kHomeColor, {104, 104});
  // A ring 10 wide on a circle of 104 leaves 84 inside. The session's disc of 76 fits in it with 4
  // to spare all round, so a day with both marks shows both.
  home.ringWidth = 10;
  home.fillDirection = FillDirection::Clockwise;
  home.SetFillAmount(0);
  // Mind the names: `activeBgImg` is the ring for home play, `bgImg` the disc for the clinic
  // session.
  day.activeBgImg = home;
  // Fully transparent at first, so a day without a session shows no disc, while the image already
  // has its colour.
  Image& session = AddShape(disc, "Session", kSessionColor.WithAlpha(0), {76, 76});
  day.bgImg = session;
  // Added after the ring and the disc, so the number is drawn over them.
  day.dateTMP = AddLabel(disc, "", Theme::kBody.Bold().Centered().Lines(1));
  Cover(*day.dateTMP);
  day.dayPastColor = Theme::kInk;
  day.dayFutureColor = Theme::kOutline;
  day.dayPastActiveColor = Theme::kInk;
}

/// What the calendar's marks mean.
void AddCalendarLegend(Element parent) {
  SceneObject& legend = AddRow(parent, {.name = "Legend", .gap = Theme::kGap});
  SceneObject& session = AddRow(legend, {.name = "SessionKey", .gap = 12});
  AddShape(session, "Mark", kSessionColor, {40, 40});
  AddLabel(session, "insights_legend_session", Theme::kCaption);
  SceneObject& home = AddRow(legend, {.name = "HomeKey", .gap = 12});
  Image& ring = AddShape(home, "Mark", kHomeColor, {40, 40});
  // In exact scale the day's ring of 10 on 104 would be about 4 on 40; at 6 it is still plain to
  // see at this small size.
  ring.ringWidth = 6;
  AddLabel(home, "insights_legend_home", Theme::kCaption);
}

// One metric with its trend. The three trend chips are built together, and the row is left to show
// the one that fits. The whole row is a button, with a separate info button at its end.
void BuildProgressionRow(SceneObject& root) {
  auto& row = MakeColumn(root, {.name = "Metric", .gap = Theme::kTightGap}).Add<screens::ProgressionMetric>();
  row.listBtn = MakeButton(root);
  SceneObject& top = AddRow(root, {.name = "Top"});
  row.listTagImg = AddShape(top, "Tag", Theme::kPrimary, {16, 96});
  row.highlighter = AddIcon(top, "star", Theme::kStar, 48).Object();
  row.title = AddLabel(top, "", Theme::kBody.Bold().Lines(2));
  Grow(*row.title);
  row.improvementChip = AddChip(top, "trending-up", Theme::kGood, "", "Improving");
  row.deteriorationChip = AddChip(top, "trending-down", Theme::kBad, "", "Declining");
  row.noChangeChip = AddChip(top, "trending-neutral", Theme::kSecondary, "insights_no_change", "NoChange");
  row.infoBtn = AddIconButton(top, "information-outline", ButtonKind::Quiet, "MetricInfo");
  // The same three colours as the chips above. A trend's colour is thus given twice in this
  // function and has to be changed in both places.
  row.improvementColor = Theme::kGood;
  row.deteriorationColor = Theme::kBad;
  row.noChangeColor = Theme::kSecondary;
  row.divider = AddDivider(root).Object();
}

void BuildAlertRow(SceneObject& root) {
  auto& row =
      MakeRow(root, {.name = "Alert", .padding = Insets::Symmetric(0, Theme::kTightGap)}).Add<screens::AlertListItem>();
  row.listBtn = MakeButton(root);
  SceneObject& icons = AddStack(root, {.name = "Kind", .gap = 0});
  // The list is ordered by kind: warning, trophy, suggestion. BuildAlertPopup lists its icons and
  // its colours in the same order, so a kind added or moved here must be added or moved there too.
  // The parent of the icon is taken because it is the tile; hiding the icon alone would leave an
  // empty coloured square.
  row.typeIcons = {AddIconTile(icons, "alert", Theme::kBad).Object().Parent(),
                   AddIconTile(icons, "trophy", Color::Hex(0xB06A00)).Object().Parent(),
                   AddIconTile(icons, "lightbulb-outline", Theme::kPrimary).Object().Parent()};
  SceneObject& texts = AddColumn(root, {.name = "Texts", .gap = 0});
  Grow(texts);
  row.kind = AddLabel(texts, "", Theme::kCaption.Bold());
  row.title = AddLabel(texts, "", Theme::kBody.Lines(3));
  row.line = AddLabel(texts, "", Theme::kCaption.Lines(2));
  AddIcon(root, "chevron-right", Theme::kOutline);
}

// A row that unfolds: the titles and chips are in view, and the chart of recent scores waits in a
// column below them that is switched off. The row's button covers the whole row.
void BuildLevelInsightRow(SceneObject& root) {
  MakeColumn(root, {.name = "LevelInsight", .gap = Theme::kTightGap});
  auto& row = root.Add<screens::InsightsExperienceLevelListItemController>();
  row.listItemButton = MakeButton(root);
  // A row without scores to unfold reads as clearly as one with them.
  row.listItemButton->disabledAlpha = 1;
  SceneObject& top = AddRow(root, {.name = "Top"});
  row.icon = AddGamePicture(top, {160, 100});
  SceneObject& texts = AddColumn(top, {.name = "Texts", .gap = 0});
  Grow(texts);
  row.metricName = AddLabel(texts, "", Theme::kBody.Bold().Lines(2));
  row.title = AddLabel(texts, "", Theme::kCaption.Lines(2));
  row.subtitle = AddLabel(texts, "", Theme::kCaption.Lines(1));
  // Under the titles, which keep the row's width.
  SceneObject& figures = AddRow(texts, {.name = "Figures", .gap = Theme::kTightGap});
  row.improvementChip = AddChip(figures, "trending-up", Theme::kGood, "", "Improved");
  row.toImproveChip = AddChip(figures, "trending-down", Theme::kBad, "", "ToImprove");
  row.improvementTMP = AddLabel(figures, "", Theme::kCaption.In(Theme::kBad).Lines(2));
  Grow(*row.improvementTMP);
  row.metricInfoButton = AddIconButton(top, "information-outline", ButtonKind::Quiet, "MetricInfo");
  row.listArrowImg = AddIcon(top, "chevron-right", Theme::kOutline).Object();
  // The scores of the recent plays, folded away until the row is tapped.
  SceneObject& scores = AddColumn(root, {.name = "Scores", .gap = 4});
  SceneObject& plot = AddUiChild(scores, "Plot");
  LayoutOf(plot).minHeight = LayoutOf(plot).preferredHeight = 420;
  LineChart& chart = plot.Add<LineChart>();
  chart.color = Theme::kSecondary;
  chart.gridColor = Theme::kLine;
  // Scores are in percent already here, whereas the chart in BuildProgressionPopup takes
  // fractions. The value 75 in this chart and 0.75 in that one both read "75%", so values must not
  // be passed from one to the other unscaled.
  chart.valueRange = Vector2{0, 100};
  chart.valueSuffix = "%";
  // The series is made before there is data so that it can be given its colour. The colour belongs
  // to this name, so the code that adds the points has to use "base" too.
  ChartSeries& series = chart.Series("base");
  series.color = Theme::kGood;
  AddLabel(scores, "activity_info_axis_plays", Theme::kCaption.Centered());
  auto& graph = scores.Add<screens::InsightGraph>();
  graph.chart = chart;
  // Switched off after the chart is wired up; the graph keeps its reference to the chart while
  // folded away.
  scores.SetActive(false);
  row.divider = AddDivider(root).Object();
}

/// A card in the middle of the screen with a metric's name and what it measures.
void BuildMetricInfoPopup(SceneObject& root) {
  Cover(root);
  auto& popup = root.Add<screens::PopupMetricInfo>();
  const DialogFrame frame = MakeDialogFrame(root);
  popup.panel = frame.panel;
  popup.blackBgImg = frame.backdrop;
  popup.titleTMP = frame.title;
  popup.infoTMP = frame.body;
  popup.close = AddButton(frame.buttons, "dialog_button_ok", {.name = "Close"});
}

// The chart of one metric over time in a sheet, with a choice of three intervals above it and a
// result line below. It contains a second popup, which explains the metric.
void BuildProgressionPopup(SceneObject& root) {
  auto& popup = root.Add<screens::PopupProgressionMetricInfo>();
  const SheetFrame sheet = MakeSheetFrame(root, "");
  Cover(root);
  popup.panel = sheet.panel;
  popup.blackBgImg = sheet.backdrop;
  popup.close = sheet.close;
  popup.titleTMP = sheet.title;
  // The sheet gives out its close button but not the row around it, so the row is found as the
  // button's parent.
  SceneObject& actions = *sheet.close.Object().Parent();
  Button& info = AddIconButton(actions, "information-outline", ButtonKind::Quiet, "MetricInfo");
  // A new child goes to the end of the row, behind the close button. Index 0 moves it to the
  // front, so that close stays the last.
  info.Object().SetSiblingIndex(0);
  popup.infoBtn = info;
  SceneObject& body = sheet.list.content;
  // The popup names the intervals.
  popup.intervalToggles = AddSegments(body, {"", "", ""});
  // Names for the toggles' objects, in the order in which the popup is to label the intervals:
  // longest first.
  const char* const names[] = {"AllTime", "Last30Days", "Last7Days"};
  // Bounded by both lists, so neither is read past its end if one of them changes in length.
  for (size_t i = 0; i < popup.intervalToggles.size() && i < std::size(names); ++i)
    popup.intervalToggles[i]->Object().name = names[i];
  AddLabel(body, "insights_popup_caption", Theme::kCaption);
  SceneObject& plot = AddUiChild(body, "Plot");
  LayoutOf(plot).minHeight = LayoutOf(plot).preferredHeight = 640;
  LineChart& chart = plot.Add<LineChart>();
  chart.color = Theme::kSecondary;
  chart.gridColor = Theme::kLine;
  // Scores are fractions, shown in percent.
  chart.valueRange = Vector2{0, 1};
  // A score of 0.75 lies at three quarters of the range; times 100, its label reads "75%".
  chart.valueLabelScale = 100;
  chart.valueSuffix = "%";
  popup.graphChart = chart;
  popup.pointColor = Theme::kSecondary;
  popup.blueColor = Theme::kPrimary;
  popup.redColor = Theme::kBad;
  popup.noChangeColor = Theme::kSecondary;
  SceneObject& noData = AddColumn(body, {.name = "NoData"});
  AddHero(noData, "chart-line", "insights_no_data_title", "insights_no_data_text");
  // Only the notice is hidden; the plot stays in view until the popup finds that there is nothing
  // to draw.
  noData.SetActive(false);
  popup.noData = noData;
  popup.infoTMP = AddLabel(body, "", Theme::kHeading.Centered());
  // Last, so that it stands over the sheet.
  SceneObject& metricInfo = AddUiChild(root, "MetricInfoPopup");
  BuildMetricInfoPopup(metricInfo);
  popup.metricInfoPopup = metricInfo.Get<screens::PopupMetricInfo>();
}

// Laid out like the statistics page, with the controller on the panel and the navigator and load
// states outside the content. The content runs from the week's calendar through the alerts and two
// lists of levels to the metrics' progression.
void BuildInsightsPage(SceneObject& panel, ScreenDataType dataType, bool ownScroll) {
  SceneObject& column = ownScroll ? AddScrollList(panel, {.name = "Insights"}).content : panel;
  auto& screen = panel.Add<screens::InsightsScreenController>();
  screen.dataType = dataType;
  screen.dateNavigationController = AddDateNavigator(column, true, true);
  AddLoadStates(column, screen.loadingContainer, screen.errorContainer);
  SceneObject& content = AddColumn(column, {.name = "InsightsContent", .gap = Theme::kGap});
  screen.listContainer = content;

  SceneObject& calendar = AddSection(content, "insights_calendar_title", "insights_calendar_caption", "Calendar");
  // One column for each weekday. Seven cells of 104 and six gaps of 8 need 7 × 104 + 6 × 8 = 776
  // in width, which limits how far the discs can grow. `mirrorable` lets the week run from right
  // to left where the language does, unlike the charts.
  SceneObject& days = AddGrid(calendar, 7, {.name = "Days", .gap = 8, .mirrorable = true});
  for (int i = 0; i < 7; ++i) {
    SceneObject& cell = AddUiChild(days, "Day" + std::to_string(i + 1));
    BuildCalendarDay(cell);
    // The screen that a tap opens is built for ScreenDataType::User. On a page with another data
    // type, the tap would show the user's own plays in place of those on the page, so the days
    // there get no button.
    if (dataType == ScreenDataType::User) OpenDayOnTap(cell);
  }
  screen.calendarTransform = days;
  AddCalendarLegend(calendar);
  SceneObject& last = AddRow(calendar, {.name = "LastSession"});
  AddIcon(last, "hospital-building", kSessionColor);
  Grow(AddLabel(last, "insights_last_session", Theme::kBody));
  // A dash stands here until the controller writes the time since the last session.
  screen.lastTimeSessionDurationTMP = AddLabel(last, "-", Theme::kHeading.In(kSessionColor).Lines(1));
  screen.lastTimeSessionDurationTMP->Object().name = "SinceLastSession";

  SceneObject& alerts = AddSection(content, "insights_alerts_title", "insights_alerts_caption", "Alerts");
  SceneObject& alertRows = AddColumn(alerts, {.name = "AlertRows", .gap = Theme::kTightGap});
  BuildAlertRow(AddUiChild(alertRows, "Alert"));
  // The column is new, so its first child is the row just built. It is a model for the list to
  // work from and is hidden so that a blank alert does not show. The level, metric and suggestion
  // lists are set up the same way.
  alertRows.Children().front()->SetActive(false);
  screen.alertsContainer = alerts;
  screen.alertsList = alertRows;

  // Builds the two level sections, which differ in their texts and in the fields they fill. The
  // container is the whole card and the list its rows, so an empty section can disappear along
  // with its title.
  const auto addLevelSection = [&](std::string_view titleKey, std::string_view captionKey, std::string name,
                                   Ref<SceneObject>& container, Ref<SceneObject>& list) {
    SceneObject& section = AddSection(content, titleKey, captionKey, name);
    // Needs `name` once more, which is why the line above copies it instead of moving it.
    // "TopImprovement" gives "TopImprovementRows".
    SceneObject& rows = AddColumn(section, {.name = name + "Rows", .gap = Theme::kTightGap});
    BuildLevelInsightRow(AddUiChild(rows, "LevelInsight"));
    rows.Children().front()->SetActive(false);
    container = section;
    list = rows;
  };
  addLevelSection("insights_top_title", "insights_top_caption", "TopImprovement", screen.topImprovementContainer,
                  screen.topImprovementList);
  addLevelSection("insights_to_improve_title", "insights_to_improve_caption", "ToImprove", screen.toImproveContainer,
                  screen.toImproveList);

  SceneObject& progression = AddCard(content, {.name = "Progression", .gap = Theme::kTightGap});
  screen.progressionMetricsTitleTMP = AddLabel(progression, "insights_progression_title", Theme::kHeading).Object();
  Text& subtitle = AddLabel(progression, "", Theme::kCaption);
  // The subtitle is kept twice: as an object to show or hide, and as a text to write to.
  screen.progressionMetricsSubTitleTMP = subtitle.Object();
  screen.progressionMetricsSubTitle = subtitle;
  SceneObject& rows = AddColumn(progression, {.name = "MetricRows", .gap = Theme::kTightGap});
  BuildProgressionRow(AddUiChild(rows, "Metric"));
  rows.Children().front()->SetActive(false);
  screen.progressionMetricsList = rows;
  // The notice for a period without metrics stands beside the row list, not in it, so clearing the
  // rows does not remove it.
  SceneObject& none = AddRow(progression, {.name = "NoMetrics", .padding = Insets::Symmetric(0, Theme::kTightGap)});
  AddIcon(none, "information-outline", Theme::kSecondary, 56);
  Grow(AddLabel(none, "insights_progression_empty", Theme::kCaption));
  screen.progressionMetricsEmpty = none;
  screen.progressionMetricsDisclaimer =
      AddLabel(progression, "insights_progression_disclaimer", Theme::kCaption.Sized(34)).Object();
  // The popup is handed over as a builder, so its chart and sheet cost nothing until a metric is
  // opened.
  screen.progressionMetricInfoPopup = BuildProgressionPopup;
  content.SetActive(false);
}

// The popup of an alert.

void BuildSuggestionRow(SceneObject& root) {
  MakeColumn(root, {.name = "Suggestion", .gap = 4});
  // The row has no controller and its labels have no names, so the code that fills them has to go
  // by their order: the bold title first, the explanation second.
  AddLabel(root, "", Theme::kBody.Bold());
  AddLabel(root, "", Theme::kCaption);
}

// One sheet serves the three kinds of alert. Header, skill graph, levels and suggestions are built
// together, and the controller gets the parts so that it can leave out those an alert has no use
// for.
void BuildAlertPopup(SceneObject& root) {
  auto& popup = root.Add<screens::InsightAlertPopupController>();
  const SheetFrame sheet = MakeSheetFrame(root, "");
  Cover(root);
  popup.panel = sheet.panel;
  popup.blackBgImg = sheet.backdrop;
  popup.close = sheet.close;
  popup.popUpTitleTMP = sheet.title;
  popup.scrollRect = sheet.list.view;
  SceneObject& body = sheet.list.content;
  SceneObject& header = AddRow(body, {.name = "Header"});
  SceneObject& kinds = AddStack(header, {.name = "Kind", .gap = 0});
  // In the order of the icons in BuildAlertRow and of the colours below. These are plain icons
  // without a tile, so the icon's own object is taken and not its parent.
  popup.popupTopTypeImages = {AddIcon(kinds, "alert", Theme::kBad, 96).Object(),
                              AddIcon(kinds, "trophy", Color::Hex(0xB06A00), 96).Object(),
                              AddIcon(kinds, "lightbulb-outline", Theme::kPrimary, 96).Object()};
  SceneObject& texts = AddColumn(header, {.name = "Texts", .gap = Theme::kTightGap});
  Grow(texts);
  popup.headerTitleTMP = AddLabel(texts, "", Theme::kHeading);
  popup.headerSubtitleTMP = AddLabel(texts, "", Theme::kBody);
  popup.popupTypeColors = {Theme::kBad, Color::Hex(0xB06A00), Theme::kPrimary};

  SceneObject& graph = AddUiChild(body, "SkillGraph");
  LayoutOf(graph).minHeight = LayoutOf(graph).preferredHeight = 360;
  auto& skillGraph = graph.Add<screens::SkillGraphController>();
  // The chart and its controller share one object, so switching that off removes the graph and the
  // height reserved for it.
  BarChart& bars = graph.Add<BarChart>();
  bars.barColor = Theme::kPrimary;
  bars.color = Theme::kSecondary;
  skillGraph.chart = bars;
  popup.skillGraphController = skillGraph;

  SceneObject& levels = AddSection(body, "insight_levels_title", "insight_levels_caption", "Levels");
  SceneObject& levelRows = AddColumn(levels, {.name = "LevelRows", .gap = Theme::kTightGap});
  // The same row as on the statistics page, so a level looks alike in both.
  BuildLevelRow(AddUiChild(levelRows, "Level"));
  levelRows.Children().front()->SetActive(false);
  // The card with its title and the rows in it are handed over separately: one to hide when there
  // are no levels, the other to fill.
  popup.activitiesContainer = levels;
  popup.activitiesList = levelRows;

  SceneObject& actions = AddSection(body, "insight_suggestions_title", "insight_suggestions_caption", "Suggestions");
  SceneObject& actionRows = AddColumn(actions, {.name = "SuggestionRows", .gap = Theme::kGap});
  BuildSuggestionRow(AddUiChild(actionRows, "Suggestion"));
  actionRows.Children().front()->SetActive(false);
  popup.actionsContainer = actions;
  popup.actionsList = actionRows;
}

// In the order of the table below. A name is used for the page's panel and, with "Tab" added, for
// its tab: "Statistics" and "StatisticsTab".
const char* const kPageNames[] = {"Statistics", "Activity", "Insights"};

}  // namespace

// The table is made at the first call and lives until the program ends, so callers may keep
// references to its entries. Its order is the order of the tabs. Statistics and activity share one
// feature flag and so come and go together; insights has its own.
const std::vector<ProgressPage>& ProgressPages() {
  static const std::vector<ProgressPage> pages{
      {"progress_tab_statistics", kPageNames[0], BuildStatisticsPage, app::FeatureFlag::StatisticsScreen},
      {"progress_tab_activity", kPageNames[1], BuildActivityLogPage, app::FeatureFlag::StatisticsScreen},
      {"progress_tab_insights", kPageNames[2], BuildInsightsPage, app::FeatureFlag::InsightScreen},
  };
  return pages;
}

void BuildProgressTab(SceneObject& root, screens::ProgressAccess& access) {
  // The page does not scroll, for the tabs must stay in place. The panels scroll instead, which is
  // why the builders below get `true` for `ownScroll`.
  const Page page = MakePage(root, {.title = "progress_title", .scrolls = false});
  auto& tabs = root.Add<screens::TabBarController>();
  SceneObject& bar = AddRow(page.body, {.name = "ProgressTabs", .gap = 0, .color = Theme::kSurface});
  for (const ProgressPage& entry : ProgressPages()) {
    SceneObject& face = AddColumn(bar, {.name = std::string(entry.name) + "Tab", .gap = 0, .align = Alignment::Center});
    Grow(face);
    // The face holds no more than a label, so its height is raised to what a finger can hit.
    LayoutOf(face).minHeight = Theme::kTouchSize;
    auto& button = face.Add<screens::TabBarButton>();
    button.appAccentColor = Theme::kPrimary;
    button.tabLabelTMP = AddLabel(face, entry.tabKey, Theme::kBody.Bold());
    SceneObject& panel = AddColumn(page.body, {.name = entry.name, .gap = Theme::kGap});
    Grow(panel);
    // The panel is filled first and becomes a tab's panel afterwards. The builder adds the page's
    // controller to this same object, so switching the panel switches its page.
    entry.build(panel, ScreenDataType::User, true);
    // Button and panel are stored as a pair in the same pass, so a tab cannot end up with another
    // page's panel.
    tabs.tabs.push_back({button, panel.Add<screens::TabBarPanel>()});
    // Pairs the tab's face with its flag, which is what is needed to hide the tab of a feature
    // that is off.
    access.pages.push_back({face, entry.flag});
  }
}

// Gives the stack the builders for the screens that it opens by itself. This has to happen before
// one of them is opened; the tap on a calendar day, for one, goes through the stack to reach the
// activity log.
void SetProgressTemplates(screens::AppScreensManager& stack) {
  stack.activityInfoPopup = BuildActivityInfoPopup;
  stack.alertPopup = BuildAlertPopup;
  stack.activityLogScreenController = BuildActivityLogScreen;
}

}  // namespace orvessa::content
