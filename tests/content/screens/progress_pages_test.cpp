/*
 * Checks the progress pages (statistics, activity log and insights) and the popups that open from
 * them. Tests write documents under the user's path on the server, open a page with Show, choose a
 * period and read the widgets. Statistics are stored under a key made from the period, such as
 * Weekly/2024-W10, so the clock that the fixture sets decides which document a page asks for. Some
 * tests ask two questions in a row, to show that a late answer does not replace that of the later
 * question. Ids starting with no_such stand for entries that the catalog lacks.
 */
#include "app/crypto/crypto_manager.h"
#include "catalog/catalog_manager.h"
#include "level/results/screen/result_screen_controller.h"
#include "missions/metrics/metrics_helper.h"
#include "people/patients/patient_data_manager.h"
#include "people/statistics/aggregated_statistics.h"
#include "people/statistics/insight_data.h"
#include "platform/ui/ui.h"
#include "screens/progress/activity_info_popup.h"
#include "screens/progress/activity_log_screen.h"
#include "screens/progress/insight_alert_popup.h"
#include "screens/progress/insight_level_rows.h"
#include "screens/progress/insights_screen_controller.h"
#include "screens/progress/statistic_screen_controller.h"
#include "screens/widgets/tab_bar.h"
#include "support/screens_test.h"

namespace orvessa::screens {
namespace {

using people::AggregatedStatistics;
using people::LevelData;
using test::Tap;
using State = CalendarDayController::CalendarDayControllerState;
using Trend = ProgressionMetric::Trend;

constexpr const char* kLevel = "climbing_bombs1";

/// The user's own progress pages, on Wednesday 2024-03-06.
class ProgressPagesTest : public test::ScreensTest {
 protected:
  ProgressPagesTest() {
    // Set before the launch, so that the app starts on this day. 6 March 2024 lies in week 10,
    // from Monday 4 to Sunday 10 March, on which the keys and date texts below depend.
    Time::UseSteppedClock(DateTime::FromUtc({2024, 3, 6, 10}));
    LaunchToMainScreen();
  }

  template <class T>
  static T& Page() {
    // A page type can be in the scene for the user and for a patient, and dataType tells them
    // apart. Inactive ones are searched too, since a page whose tab is closed is inactive.
    for (const Ref<T>& page : Scene::FindAll<T>(Inactive::Include))
      if (page->dataType == level::ScreenDataType::User) return *page;
    // The helper returns a reference and has no null to give back; the exception makes the test
    // fail here.
    throw std::logic_error("no such page");
  }
  /// Opens the progress tab on the page.
  template <class T>
  T& Show() {
    T& page = Page<T>();
    Tap(Scene::FindObject("tab_progress")->Get<TabBarButton>());
    // The tab is recognised by its panel being the page's own object, so a caller gives only the
    // page's type. The word template is needed because the type of page depends on T.
    TabBarController& tabs = *page.Object().template FindInParents<TabBarController>(Inactive::Include);
    for (const TabBarController::Tab& tab : tabs.tabs)
      if (&tab.panel->Object() == &page.Object()) tabs.ActivateTab(tab.button);
    Settle();
    RunFor(0.5);
    return page;
  }
  void PutPeriod(const std::string& key, const AggregatedStatistics& statistics) {
    server->Merge(UserPath() + "/Statistics/AggregatedResultLevelLogs/" + key, cloud::ToFields(statistics));
  }
  void PutResult(const std::string& id, const char* level, DateTime startedAt, level::LevelFinishStatus status) {
    // Results differ only in id, level, start and status; each lasts 60 s and scores 100.
    const level::LevelResultLog result{.level = {.gameId = "climbing", .levelId = level},
                                       .startedAt = startedAt,
                                       .finishedAt = startedAt.AddSeconds(60),
                                       .playtime = 60,
                                       .status = status,
                                       .score = 100};
    server->Merge(UserPath() + "/LevelResultLogs/" + id, cloud::ToFields(result));
  }

  static std::string TextOf(const Ref<IconTextComponent>& widget) { return std::string(widget->textTMP->GetText()); }
  static bool Shown(const Ref<IconTextComponent>& widget) { return widget->Object().IsActive(); }
  static std::vector<Ref<ExperienceLevelListItemController>> Rows(const StatisticScreenController& page) {
    std::vector<Ref<ExperienceLevelListItemController>> rows;
    // Two kinds of children are passed over: a placeholder, which has no level item, and rows that
    // a filter has switched off. The order of the list is kept.
    for (const Ref<SceneObject>& child : page.listLevelPlayed->Children())
      if (const auto row = child->Find<ExperienceLevelListItemController>(); row && child->IsActiveSelf())
        rows.push_back(row);
    return rows;
  }
};

TEST_F(ProgressPagesTest, AWeekSumsItsLevelsAndShowsEachLevelsOutcomes) {
  AggregatedStatistics week;
  week.games["climbing"].pt = {100, 30, 20.5};
  // The catalog lacks this skill, so it is logged and skipped, and the list falls back to its
  // placeholder.
  week.skills["no_such_skill"].pt = {5};
  // The counts are successes, failures and cancelled plays. Summed over both entries they give 3 +
  // 0 = 3 successes and 1 + 0 + 2 + 2 = 5 others, 8 plays in all; the times give 100 + 50.5 =
  // 150.5 s, shown as 3 min. One level id with two entries makes two rows, and the variants "Left"
  // and "2" read as Left and Right.
  week.levelData[kLevel] = {LevelData{{{3, 1, 0}}, {100}, "Left", {}, {}}, LevelData{{{0, 2, 2}}, {50.5}, "2", {}, {}}};
  PutPeriod("Weekly/2024-W10", week);

  StatisticScreenController& page = Show<StatisticScreenController>();
  page.dateNavigationController->datePeriodController->weeklyToggle->SetOn(true);
  Settle();
  EXPECT_EQ(page.dateNavigationController->date->GetText(), "04/03/2024 - 10/03/2024");
  // The week shown contains today, so there is no later one to go to.
  EXPECT_FALSE(page.dateNavigationController->nextBtn->IsInteractable());
  ASSERT_TRUE(page.listContainer->IsActive());
  EXPECT_EQ(TextOf(page.playedCount), "8");
  EXPECT_EQ(TextOf(page.playedSuccess), "3");
  EXPECT_EQ(TextOf(page.playedFailed), "5");
  EXPECT_EQ(TextOf(page.playedTime), "3 min");
  EXPECT_TRUE(log.Has("Skill with id no_such_skill cannot be found, skipping"));
  ASSERT_EQ(page.listSkills->ChildCount(), 1) << "the placeholder, as for no skills";
  // The one child has no skill item, which tells the placeholder from a real row.
  EXPECT_FALSE(page.listSkills->Children().front()->Find<StatisticSkillListItem>());
  // Beside eight plays, it does not say that nothing was played.
  const auto says = [&](const Ref<SceneObject>& list, std::string_view text) {
    return std::ranges::any_of(list->Children().front()->FindAllInChildren<Text>(),
                               [&](const Ref<Text>& label) { return label->GetText() == text; });
  };
  EXPECT_TRUE(
      says(page.listSkills, "No skill was measured in this period: the levels played train none of the listed skills"));
  EXPECT_TRUE(page.periodDetails->IsActiveSelf());
  EXPECT_FALSE(page.noPlaysContainer->IsActiveSelf());

  const auto rows = Rows(page);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->subtitle->GetText(), "Crystal Climb (Left)");
  EXPECT_TRUE(Shown(rows[0]->playedSuccess));
  EXPECT_FALSE(Shown(rows[0]->playedFailed));
  EXPECT_TRUE(rows[0]->infoBtn->Object().IsActive()) << "three successes open the level's metrics";
  EXPECT_EQ(rows[1]->subtitle->GetText(), "Crystal Climb (Right)");
  EXPECT_FALSE(Shown(rows[1]->playedSuccess));
  EXPECT_EQ(TextOf(rows[1]->playedFailed), "4") << "failed and stopped alike";
  EXPECT_FALSE(rows[1]->infoBtn->Object().IsActive());

  // The outcome filter, and its placeholder when nothing is left.
  const auto shownRows = [&] { return Rows(page).size(); };
  // The first entry has the only successes (3) and the second the only cancelled plays (2), so
  // each of these filters leaves a different single row. "None" takes the filter off again.
  page.OnLevelPlayedFilterToggleValueChanged("Succeeded");
  EXPECT_EQ(shownRows(), 1u);
  page.OnLevelPlayedFilterToggleValueChanged("Canceled");
  EXPECT_EQ(shownRows(), 1u);
  EXPECT_FALSE(page.listLevelPlayed->Children().front()->IsActiveSelf());
  page.OnLevelPlayedFilterToggleValueChanged("None");
  EXPECT_EQ(shownRows(), 2u);

  // The week before has no document: placeholders everywhere, and zeros.
  page.dateNavigationController->OnPrevDateClicked();
  Settle();
  EXPECT_EQ(TextOf(page.playedCount), "0");
  EXPECT_EQ(TextOf(page.playedTime), "0");
  // Rows passes over the placeholder, so an empty result here does not mean that the list has no
  // children.
  EXPECT_TRUE(Rows(page).empty());
  EXPECT_FALSE(page.btnShowAllGames->Object().IsActiveSelf());
  EXPECT_EQ(page.listGames->ChildCount(), 1) << "the placeholder";
  EXPECT_TRUE(page.noPlaysContainer->IsActiveSelf()) << "one notice in place of the empty lists";
  EXPECT_FALSE(page.periodDetails->IsActiveSelf());
}

TEST_F(ProgressPagesTest, GamesRankByPlayTimeAndTheRestShowOnRequest) {
  AggregatedStatistics day;
  const char* games[] = {"climbing", "gliding", "hover_boots", "drawing", "tracing", "spaceship", "race"};
  const double seconds[] = {50, 40, 30, 20, 10, 5, 0};
  // Play times fall from 50 s to 0 in the order of the names, so the expected ranking is the order
  // of the array.
  for (int i = 0; i < 7; ++i) day.games[games[i]].pt = {seconds[i]};
  // Has as much time as the first game, so it would stand among the top rows if it were taken for
  // a game.
  day.games["mode_climbing1"].pt = {50};  // A mode beside its game.
  day.levelData["no_such_level"] = {LevelData{{{1, 0, 0}}, {10}, "", {}, {}}};
  PutPeriod("Daily/2024-03-06", day);
  StatisticScreenController& page = Show<StatisticScreenController>();
  page.dateNavigationController->datePeriodController->dailyToggle->SetOn(true);
  Settle();

  const auto fills = [&] {
    std::vector<float> shown;
    for (const Ref<SceneObject>& row : page.listGames->Children())
      shown.push_back(row->Get<StatisticGameListItem>().playTimeSliderTMP.fill->FillAmount());
    return shown;
  };
  // Five rows show at first, each filled in proportion to the longest time: 50/50 is 1, 40/50 is
  // 0.8, 30/50 is 0.6 and 20/50 is 0.4. The fifth would be 10/50, or 0.2, but it shows 0.4 too, so
  // short bars are raised and not drawn to scale.
  EXPECT_EQ(fills(), (std::vector<float>{1, 0.8f, 0.6f, 0.4f, 0.4f}));
  EXPECT_TRUE(page.btnShowAllGames->Object().IsActiveSelf());
  page.btnShowAllGames->onClick.Notify();
  Settle();
  // All seven games are listed, also the one with a play time of 0, and the mode is still not
  // among them.
  EXPECT_EQ(fills().size(), 7u);
  EXPECT_FALSE(page.btnShowAllGames->Object().IsActiveSelf());
  EXPECT_FALSE(log.Has("Game with id mode_climbing1")) << "modes are no games of their own";
  EXPECT_TRUE(log.Has("Level with id no_such_level cannot be found, skipping"));
  // The level without a catalog entry gets no row, yet its one play is in the sum.
  EXPECT_EQ(TextOf(page.playedCount), "1") << "the summary counts every level";
}

TEST_F(ProgressPagesTest, AWeeksAnswerThatALaterQuestionOvertookIsDropped) {
  AggregatedStatistics before, now;
  // One play in the week before against 3 + 1 = 4 in this week, so the played count tells whose
  // answer is on the page.
  before.levelData[kLevel] = {LevelData{{{1, 0, 0}}, {30}, "", {}, {}}};
  now.levelData[kLevel] = {LevelData{{{3, 1, 0}}, {100}, "", {}, {}}};
  PutPeriod("Weekly/2024-W09", before);
  PutPeriod("Weekly/2024-W10", now);
  StatisticScreenController& page = Show<StatisticScreenController>();
  DateNavigationController& navigator = *page.dateNavigationController;
  navigator.datePeriodController->weeklyToggle->SetOn(true);
  Settle();
  ASSERT_EQ(TextOf(page.playedCount), "4");

  // The week before is asked for; in the frame that brings its answer, and before the answer lands, a listener hears
  // of another change and this week is asked for again.
  bool armed = false;
  // This listener is the way in between an answer's arrival and its landing: it hears of another
  // document in the same frame and asks for this week from there.
  const Subscription listening = Client().Documents().Document(UserPath() + "/Statistics/Insights").Listen([&](auto&) {
    // The exchange clears the flag as it reads it, so the button is pressed once only, and the
    // cleared flag later proves that the listener ran.
    if (std::exchange(armed, false)) navigator.OnNextDateClicked();
  });
  // The listener's first call, for the state at the start, passes here while the flag is still
  // false.
  Settle();
  navigator.OnPrevDateClicked();
  armed = true;
  server->Merge(UserPath() + "/Statistics/Insights", {{"streak", cloud::Value(1)}});
  // Exactly one step: this week's own answer must not have landed yet, or the loading state
  // checked below would be over.
  Step();
  ASSERT_FALSE(armed) << "this week was asked for";
  EXPECT_EQ(navigator.date->GetText(), "04/03/2024 - 10/03/2024");
  EXPECT_TRUE(page.loadingContainer->IsActive()) << "the week before's answer is not shown";
  EXPECT_FALSE(page.listContainer->IsActive());
  Settle();
  EXPECT_TRUE(page.listContainer->IsActive());
  // The count is 4 again and not 1, so the overtaken answer did not land later either.
  EXPECT_EQ(TextOf(page.playedCount), "4");
}

TEST_F(ProgressPagesTest, TheActivityLogShowsTheDayAskedForLastAndRecyclesRowsOfUnknownLevels) {
  const DateTime today = Time::UtcNow().StartOfDay(), yesterday = today.AddDays(-1);
  // Starts one second into the day, before the other eleven, and is expected in the first cell:
  // the log runs from the earliest result to the latest.
  PutResult("a0", "no_such_level", today.AddSeconds(1), level::LevelFinishStatus::Success);
  for (int i = 1; i < 12; ++i)
    PutResult("a" + std::to_string(i), kLevel, today.AddSeconds(60 * i), level::LevelFinishStatus::Failed);
  PutResult("y0", kLevel, yesterday.AddSeconds(5), level::LevelFinishStatus::Cancelled);

  ActivityLogScreen& page = Show<ActivityLogScreen>();
  const auto& cells = page.listController->Cells();
  ASSERT_FALSE(cells.empty());
  // The cell is kept by reference, to follow this one row when it is used again for other data.
  const Ref<RecyclingCell> first = cells.front();
  const auto& item = *first->Object().FindInChildren<ActivityLogListItem>(Inactive::Include);
  // All twelve of today's results are data, the unknown level's too; yesterday's is not.
  EXPECT_EQ(page.listController->CellData().size(), 12u);
  EXPECT_FALSE(item.content->IsActiveSelf()) << "a level that the catalog lacks shows nothing";
  EXPECT_TRUE(log.Has("no_such_level"));

  // Scrolled on, the blank row takes a later result and shows it.
  page.listController->scrollRect->content->SetAnchoredPosition({0, 3000});
  RunFor(0.5);
  // The index has moved on from 0, which proves that the same cell was recycled and not merely
  // scrolled out of sight.
  EXPECT_GT(first->dataIndex, 0);
  // The content was switched off for the unknown level, so taking new data has to switch it on
  // again.
  EXPECT_TRUE(item.content->IsActiveSelf());
  EXPECT_TRUE(item.playedFailed->Object().IsActiveSelf());
  EXPECT_TRUE(item.playedLocationHome->Object().IsActiveSelf());

  // Yesterday is asked for first, and read from the backend; today, asked for after it, comes from the cache at once.
  // The later question's answer stays, though the earlier one arrives after it.
  page.LoadActivityLog(yesterday);
  page.LoadActivityLog(today);
  Settle();
  EXPECT_EQ(page.listController->CellData().size(), 12u);

  // Asked for alone, yesterday does show its single result, so the twelve above stayed because the
  // later question won and not because yesterday could not be read.
  page.LoadActivityLog(yesterday);
  Settle();
  ASSERT_EQ(page.listController->CellData().size(), 1u);
  const auto& row = *page.listController->Cells().front()->Object().FindInChildren<ActivityLogListItem>();
  EXPECT_TRUE(row.playedCanceled->Object().IsActiveSelf());
  EXPECT_FALSE(row.playedSuccess->Object().IsActiveSelf());
  EXPECT_EQ(row.AnalyticsScreenName(), "patientActivityResult") << "the user's own, under the name it always had";
  Tap(*row.listBtn);
  RunFor(1);
  EXPECT_TRUE(level::ResultScreenController::IsShowing());
}

TEST_F(ProgressPagesTest, TheActivityLogShownAgainStartsOnTodayAsTheStatisticsDo) {
  ActivityLogScreen& page = Show<ActivityLogScreen>();
  // The reference stays in use while other tabs are shown, since the page is hidden and shown
  // again, not rebuilt.
  DateNavigationController& navigator = *page.dateNavigationController;
  EXPECT_EQ(navigator.date->GetText(), "Today");
  EXPECT_FALSE(navigator.nextBtn->IsInteractable());
  Tap(*navigator.previousBtn);
  Settle();
  EXPECT_EQ(navigator.date->GetText(), "05/03/2024");

  StatisticScreenController& statistics = Show<StatisticScreenController>();
  // Moves the statistics back a day as well, so that both pages have a past day to forget when
  // they are shown again.
  Tap(*statistics.dateNavigationController->previousBtn);
  Settle();
  Show<ActivityLogScreen>();
  EXPECT_EQ(navigator.date->GetText(), "Today");
  // The label alone could say "Today" over an old date, so the date behind it is compared too.
  EXPECT_EQ(navigator.GetCurrentDate().StartOfDay(), DateTime::FromUtc({2024, 3, 6}));
  Show<StatisticScreenController>();
  EXPECT_EQ(statistics.dateNavigationController->GetCurrentDate().StartOfDay(), DateTime::FromUtc({2024, 3, 6}));

  // After midnight, today is the new day.
  Time::SkipCalendar(24 * 3600);
  // 24 hours on, it is 10:00 on 7 March. The day has to be taken anew when the page is shown, not
  // kept from the launch.
  Show<ActivityLogScreen>();
  EXPECT_EQ(navigator.date->GetText(), "Today");
  EXPECT_EQ(navigator.GetCurrentDate().StartOfDay(), DateTime::FromUtc({2024, 3, 7}));
  EXPECT_FALSE(navigator.nextBtn->IsInteractable());
}

TEST_F(ProgressPagesTest, EachPageShowsOnlyToARoleWithItsFlag) {
  // Asks for the object's own switch, since a tab inside a closed page is inactive through its
  // parents whatever its flag says. Hidden tabs have to be found as well.
  const auto tab = [](const char* name) { return Scene::FindObject(name, Inactive::Include)->IsActiveSelf(); };
  EXPECT_TRUE(tab("tab_progress") && tab("StatisticsTab") && tab("ActivityTab") && tab("InsightsTab"));

  SetRoleList("featureFlagAL", {"InsightScreen"});
  EXPECT_TRUE(tab("tab_progress") && tab("InsightsTab"));
  // The new list replaces the old one, so the pages that it no longer names lose their tabs.
  EXPECT_FALSE(tab("StatisticsTab") || tab("ActivityTab"));
  // The first page that the role shows is the one that opens.
  Tap(Scene::FindObject("tab_progress")->Get<TabBarButton>());
  Settle();
  EXPECT_TRUE(Page<InsightsScreenController>().Object().IsActive());
  EXPECT_FALSE(Page<StatisticScreenController>().Object().IsActive());

  // The open page goes with its flag, and the next one allowed takes its place.
  SetRoleList("featureFlagAL", {"StatisticsScreen"});
  EXPECT_FALSE(tab("InsightsTab"));
  EXPECT_FALSE(Page<InsightsScreenController>().Object().IsActive());
  // No tap comes before this: the change of the role alone has to move the user to the page that
  // is left.
  EXPECT_TRUE(Page<StatisticScreenController>().Object().IsActive());

  // With no page allowed, the entry to all of them disappears from the main tabs too.
  SetRoleList("featureFlagAL", {});
  EXPECT_FALSE(tab("tab_progress"));
}

TEST_F(ProgressPagesTest, AnAlertAboutALevelThatTheCatalogLacksIsLeftOut) {
  const auto parameter = [](const char* key, std::string value, bool localized) {
    return cloud::Map{{"key", key}, {"value", std::move(value)}, {"localized", localized}};
  };
  // The two alerts differ only in their level, so a missing row can only be due to the catalog.
  const auto put = [&](const std::string& id, const std::string& levelId) {
    const cloud::Array parameters{parameter("level", levelId + "_name", false),
                                  parameter("metric", "climbing_movement_quality_title", false),
                                  parameter("percent", "75", true)};
    server->Merge(UserPath() + "/Alerts/" + id,
                  {{"type", "Alert"},
                   {"title", cloud::Map{{"key", "alert_metric_low_title"}, {"parameters", cloud::Array()}}},
                   {"body", cloud::Array{cloud::Map{{"key", "alert_metric_low_info"}, {"parameters", parameters}}}},
                   {"referencedLevels", cloud::Array{levelId}}});
  };
  put("low_known", kLevel);
  put("low_gone", "no_such_level");
  InsightsScreenController& page = Show<InsightsScreenController>();
  int rows = 0;
  // Counts only active rows, since others may stay in the list switched off.
  for (const Ref<SceneObject>& row : page.alertsList->Children()) rows += row->IsActiveSelf() ? 1 : 0;
  EXPECT_EQ(rows, 1);
  EXPECT_TRUE(page.alertsContainer->IsActiveSelf());
  EXPECT_TRUE(log.Has("no_such_level"));

  server->Delete(UserPath() + "/Alerts/low_known");
  // Going to another page and back makes the insights page load again. The alert about the unknown
  // level still exists then, but it has no row, so the whole container has to go.
  Show<StatisticScreenController>();
  Show<InsightsScreenController>();
  EXPECT_FALSE(page.alertsContainer->IsActiveSelf()) << "no alert left to show";
}

TEST_F(ProgressPagesTest, InsightsMarkTheDaysAndTellFlatRisingAndFallingTrends) {
  const DateTime now = Time::UtcNow(), today = now.StartOfDay();
  people::InsightData insights;
  insights.inSessionDays = {today.AddDays(-1)};
  // Yesterday is in both lists and becomes ActiveDual; the day before is only in this one and
  // becomes ActiveHomeOnly.
  insights.lastActiveDays = {today.AddDays(-1), today.AddDays(-2)};
  const auto series = [&](std::vector<double> values, int firstDaysBack) {
    // Value i falls at 9:00 on the day firstDaysBack - i days ago, so six values from 6 days back
    // run from 6 days ago to yesterday, none of them in the future.
    std::vector<people::ScoreDataInsight> points;
    for (size_t i = 0; i < values.size(); ++i)
      points.push_back({today.AddDays(-firstDaysBack + static_cast<double>(i)).AddSeconds(9 * 3600), values[i]});
    return points;
  };
  insights.metricsFocus["climbing_movement_quality"] = series({0.5, 0.5, 0.5, 0.5, 0.5, 0.5}, 6);
  insights.metricsFocus["climbing_reach_height"] = series({0.3, 0.4, 0.5, 0.6, 0.7, 0.8}, 6);
  // Rising over the months, falling over the last week.
  std::vector<people::ScoreDataInsight> turning = series({0.1, 0.1, 0.1, 0.1}, 60);
  // The early scores are 0.1 and the recent ones fall from 0.9 to 0.65. The last week alone
  // therefore falls, while the whole span rises; the popup's intervals at the end of the test rely
  // on this.
  for (const auto& point : series({0.9, 0.85, 0.8, 0.75, 0.7, 0.65}, 7)) turning.push_back(point);
  insights.metricsFocus["climbing_inhibition"] = turning;
  insights.metricsFocus["no_such_metric"] = series({0.5, 0.5, 0.5}, 3);
  // One side's part of a measure, as a climb's result lists it.
  insights.metricsFocus["metric_left"] = series({0.5, 0.5, 0.5}, 3);
  insights.toImproveCriticalThreshold = 0.5f;
  insights.toImprove[kLevel] = {
      {.count = 4, .metrics = {{"climbing_inhibition", {.belowThresh = 2, .scores = {0.2}}}}}};
  // The slope of 0.25 becomes the chip's 25%, and the three scores become the three points of the
  // unfolded chart.
  insights.topImprovement[kLevel] = {
      {.count = 3, .metrics = {{"climbing_reach_height", {.slope = 0.25f, .scores = {0.4, 0.5, 0.7}}}}}};
  insights.topImprovement["no_such_level"] = {{.count = 3, .metrics = {{"climbing_reach_height", {.slope = 0.5f}}}}};
  // This and the next entry rise faster than the known metric, 0.5 against 0.25, so if either were
  // let in, a chip of 50% or a second row would give it away.
  insights.topImprovement[kLevel].front().metrics["metric_right"] = {.slope = 0.5f, .scores = {0.4, 0.9}};
  insights.topImprovement[kLevel].front().metrics["no_such_metric"] = {.slope = 0.5f, .scores = {0.4, 0.9}};
  server->Merge(UserPath() + "/Statistics/Insights", cloud::ToFields(insights));

  InsightsScreenController& page = Show<InsightsScreenController>();
  page.dateNavigationController->datePeriodController->weeklyToggle->SetOn(true);
  Settle();
  ASSERT_TRUE(page.listContainer->IsActive());
  std::vector<State> states;
  // The calendar may hold more cells than a week needs, so only the active ones are read.
  for (const Ref<SceneObject>& cell : page.calendarTransform->Children())
    if (cell->IsActiveSelf()) states.push_back(cell->Get<CalendarDayController>().State());
  // Monday 4 March to Sunday 10 March; today is Wednesday.
  EXPECT_EQ(states, (std::vector<State>{State::ActiveHomeOnly, State::ActiveDual, State::Default, State::InActive,
                                        State::InActive, State::InActive, State::InActive}));
  EXPECT_EQ(page.lastTimeSessionDurationTMP->GetText(), "1 d");

  std::map<std::string, Trend> trends;
  for (const Ref<SceneObject>& row : page.progressionMetricsList->Children()) {
    if (!row->IsActiveSelf()) continue;
    const ProgressionMetric& metric = row->Get<ProgressionMetric>();
    trends[std::string(metric.title->GetText())] = metric.ShownTrend();
  }
  // Five metrics were stored. The unknown one and the left side's part drop out, which leaves
  // three, one for each trend.
  EXPECT_EQ(trends.size(), 3u);
  EXPECT_TRUE(log.Has("Metric with id no_such_metric cannot be found, skipping"));
  EXPECT_FALSE(log.Has("metric_left") || log.Has("metric_right")) << "a side's part is left out without a word";
  const auto rowOf = [&](Trend trend) -> ProgressionMetric& {
    for (const Ref<SceneObject>& row : page.progressionMetricsList->Children())
      if (row->IsActiveSelf() && row->Get<ProgressionMetric>().ShownTrend() == trend)
        return row->Get<ProgressionMetric>();
    throw std::logic_error("no such row");
  };
  ProgressionMetric& flat = rowOf(Trend::NoChange);
  EXPECT_TRUE(flat.noChangeChip->Object().IsActiveSelf());
  EXPECT_FALSE(flat.deteriorationChip->Object().IsActiveSelf());
  // From 0.3 to 0.8 is a gain of 0.5, shown as 50%: the difference of the scores, not their ratio.
  EXPECT_EQ(TextOf(rowOf(Trend::Improvement).improvementChip), "50%");

  // A level's measure that rose unfolds its scores; one that needs work tells how many plays fell short.
  const auto levelRows = [](const Ref<SceneObject>& list) {
    std::vector<Ref<InsightsExperienceLevelListItemController>> rows;
    for (const Ref<SceneObject>& row : list->Children())
      if (row->IsActiveSelf()) rows.push_back(row->Get<InsightsExperienceLevelListItemController>());
    return rows;
  };
  const auto top = levelRows(page.topImprovementList);
  ASSERT_EQ(top.size(), 1u) << "the unknown level, the unknown metric and the side's part have no rows";
  EXPECT_EQ(TextOf(top[0]->improvementChip), "25%");
  // The chart starts folded, and the click on the row is what opens it.
  EXPECT_FALSE(top[0]->chartContainer->Object().IsActiveSelf());
  top[0]->OnListClicked();
  EXPECT_TRUE(top[0]->chartContainer->Object().IsActiveSelf());
  EXPECT_EQ(top[0]->chartContainer->chart->FindSeries("base")->points.size(), 3u);
  const auto toImprove = levelRows(page.toImproveList);
  ASSERT_EQ(toImprove.size(), 1u);
  // The text is made from belowThresh, 2, and count, 4.
  EXPECT_EQ(toImprove[0]->improvementTMP->GetText(), "2 of 4 plays below this mark");
  EXPECT_EQ(TextOf(toImprove[0]->toImproveChip), "50%");

  // The popup's line takes the colour of each interval's trend.
  rowOf(Trend::Deterioration).listBtn->onClick.Notify();
  Settle();
  PopupProgressionMetricInfo& popup = *Scene::Find<PopupProgressionMetricInfo>();
  const auto lineColor = [&] {
    return popup.graphChart->FindSeries(PopupProgressionMetricInfo::dataLineCategory)->color;
  };
  // This interval sees only the fall from 0.9 and turns red. The one at index 0 reaches back to
  // the scores of 0.1, and from there to 0.65 is a rise, so the same metric turns blue and reads
  // as improved.
  popup.intervalToggles[2]->SetOn(true);
  EXPECT_EQ(lineColor(), popup.redColor);
  popup.intervalToggles[0]->SetOn(true);
  EXPECT_EQ(lineColor(), popup.blueColor);
  EXPECT_TRUE(Contains(popup.infoTMP->GetText(), "Improved by"));
}

TEST_F(ProgressPagesTest, APatientsInsightsAreThoseOfTheLastPatientAskedForThoughAnEarlierAnswerComesLater) {
  BecomeTherapist();
  // Patients are written only once the keys are there.
  ASSERT_TRUE(RunUntil([] { return app::CryptoManager::Instance()->HasKeys(); }));
  const auto add = [&](std::string name, int daysSinceSession) {
    auto patient = std::make_shared<people::PatientViewModel>(people::PatientViewModel{.firstName = std::move(name)});
    Await(people::PatientDataManager::Instance()->UpdatePatient(patient));
    // Read after the update has finished; the path of the patient's insights is built from it.
    patient->refId = patient->GetRefId();
    // The age of the last session tells the patients apart on the page: 1 d is Ada's and 2 d is
    // Ben's.
    const people::InsightData insights{.inSessionDays = {Time::UtcNow().AddDays(-daysSinceSession)}};
    server->Merge(UserPath() + "/PatientData/" + patient->refId + "/Statistics/Insights", cloud::ToFields(insights));
    return patient;
  };
  const people::PatientPtr ada = add("Ada", 1), ben = add("Ben", 2);
  InsightsScreenController* page = nullptr;
  // Page() finds only the user's own pages, so the patient's page is looked for here.
  for (const Ref<InsightsScreenController>& each : Scene::FindAll<InsightsScreenController>(Inactive::Include))
    if (each->dataType == level::ScreenDataType::Patient) page = each.Get();
  ASSERT_TRUE(page);
  page->SetPatient(ben);
  page->LoadData();
  Settle();
  EXPECT_EQ(page->lastTimeSessionDurationTMP->GetText(), "2 d");

  // Ada is asked for, then Ben again. Ben's alerts are followed by now and come at once, Ada's are read after her
  // insights: her answer comes last, and is not the one to show.
  page->SetPatient(ada);
  page->LoadData();
  // No frame has run since Ada was asked for, so her question is still open when Ben's replaces
  // it.
  page->SetPatient(ben);
  page->LoadData();
  Settle();
  EXPECT_EQ(page->lastTimeSessionDurationTMP->GetText(), "2 d");
}

TEST_F(ProgressPagesTest, ALevelsMetricsOfAPeriodWithoutPlaysCountNone) {
  Stack().OpenActivityInfoPopup(*catalog::CatalogManager::GetGameExperienceLevelById(kLevel), nullptr, Time::UtcNow(),
                                CalendarPeriod::Weekly);
  Settle();
  ActivityInfoPopup& popup = *Screen<ActivityInfoPopup>();
  // No statistics were stored for this week. The popup says so, and its summary shows zeros
  // instead of blanks.
  EXPECT_TRUE(popup.noDataGameObject->IsActive());
  ExperienceLevelListItemController& summary = *popup.experienceLevelListItemController;
  EXPECT_EQ(TextOf(summary.playedCount), "0");
  EXPECT_EQ(TextOf(summary.playedFailed), "0");
}

TEST_F(ProgressPagesTest, AnAlertNumbersOnlyItsShownSuggestionsAndListsItsKnownLevels) {
  const auto text = [](std::string key, std::vector<people::UserAlertLocalizedParameter> parameters = {}) {
    return people::UserAlertLocalizedText{std::move(key), std::move(parameters)};
  };
  people::UserAlert alert{.type = people::UserAlertType::Achievement, .title = text("alert_streak_title")};
  // Three lines share one text key and differ only in the number, so the lines can be told apart
  // by 3, 7 and 14.
  for (const char* days : {"3", "7", "14"}) alert.body.push_back(text("alert_streak_info", {{"days", days, true}}));
  // The first suggestion has empty texts. Numbers are counted over the rows shown: counted over
  // the list, the first visible one would start with "2. ".
  alert.suggestions = {{text(""), text("")},
                       {text("action_keep_going_title"), text("action_keep_going_info")},
                       {text("action_harder_level_title"), text("action_harder_level_info")}};
  // Of the three entries, the first names a known level, the second is empty and the third names
  // one that the catalog lacks, so a single row is left.
  alert.referencedLevelData = {
      {"a", {{.levelId = kLevel, .count = 4}}}, {"b", {}}, {"c", {{.levelId = "no_such_level"}}}};
  Stack().OpenAlertPopup(alert, nullptr);
  Settle();
  InsightAlertPopupController& popup = *Screen<InsightAlertPopupController>();
  EXPECT_EQ(popup.popUpTitleTMP->GetText(), "Achievement");

  std::vector<std::string> lines;
  // The body's lines are siblings of the header's subtitle, so they are read from its parent. The
  // header's title can lie among them and is left out.
  for (const Ref<SceneObject>& line : popup.headerSubtitleTMP->Object().Parent()->Children())
    if (const auto label = line->Find<Text>(); label && line.Get() != &popup.headerTitleTMP->Object())
      lines.emplace_back(label->GetText());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(Contains(lines[0], "3") && Contains(lines[1], "7") && Contains(lines[2], "14")) << lines[0];

  std::vector<std::string> suggestions;
  for (const Ref<SceneObject>& row : popup.actionsList->Children())
    if (row->IsActiveSelf()) suggestions.emplace_back(row->FindInChildren<Text>()->GetText());
  ASSERT_EQ(suggestions.size(), 2u) << "the blank one is left out";
  EXPECT_TRUE(suggestions[0].starts_with("1. ") && suggestions[1].starts_with("2. ")) << suggestions[0];

  std::vector<Ref<ExperienceLevelListItemController>> levels;
  for (const Ref<SceneObject>& row : popup.activitiesList->Children())
    if (row->IsActiveSelf()) levels.push_back(row->Get<ExperienceLevelListItemController>());
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_FALSE(Shown(levels[0]->playedTime)) << "an alert knows no play time";

  // Its level opens the level's metrics, over the alert.
  Tap(*levels[0]->infoBtn);
  Settle();
  EXPECT_TRUE(Screen<ActivityInfoPopup>());

  // Shown again, scrolled down, it is back at its top a moment later, also while the game's time stands still.
  for (int i = 0; i < 20; ++i) alert.body.push_back(alert.body.front());
  // The body now has 3 + 20 = 23 lines, enough to overflow; without an overflow there would be
  // nothing to scroll back.
  popup.Show(alert, nullptr, {}, nullptr);
  Settle();
  ASSERT_GT(popup.scrollRect->Overflow().y, 0);
  // A normalized y of 0 is the bottom and 1 is the top.
  popup.scrollRect->SetNormalizedPosition({0, 0});
  Time::SetScale(0);
  popup.Show(alert, nullptr, {}, nullptr);
  // The jump to the top is delayed: it has not happened after 0.05 s and is done by 0.15 s. With
  // the scale at 0, a delay counted in game time would never end.
  RunFor(0.05);
  EXPECT_LT(popup.scrollRect->NormalizedPosition().y, 1);
  RunFor(0.1);
  EXPECT_FLOAT_EQ(popup.scrollRect->NormalizedPosition().y, 1);
  // The scale is set through a static call and is not tied to the popup, so the test puts it back
  // itself.
  Time::SetScale(1);
}

TEST_F(ProgressPagesTest, PopupsGrowInAndShrinkAwayBeforeTheyLeave) {
  // An alert leaves the stack only once it has shrunk.
  Stack().OpenAlertPopup({.type = people::UserAlertType::Alert, .title = {"alert_streak_title", {}}}, nullptr);
  const Ref<InsightAlertPopupController> alert = Screen<InsightAlertPopupController>();
  ASSERT_TRUE(alert);
  // Two frames in, the scale has to lie strictly between 0 and 1, which shows that the panel grows
  // and does not jump to its size.
  Step(2);
  EXPECT_GT(alert->panel->LocalScale().x, 0);
  EXPECT_LT(alert->panel->LocalScale().x, 1);
  Settle();
  EXPECT_EQ(alert->panel->LocalScale().x, 1);
  EXPECT_NEAR(alert->blackBgImg->Alpha(), 0.9f, 1e-4);
  Tap(*alert->close);
  // The popup is still on the stack 0.1 s after the tap and gone by 0.6 s, so the shrinking has to
  // finish between the two.
  RunFor(0.1);
  EXPECT_TRUE(Screen<InsightAlertPopupController>()) << "still shrinking";
  RunFor(0.5);
  EXPECT_FALSE(Screen<InsightAlertPopupController>());

  // A progression metric's popup explains its metric in a card of its own, which stays for the next time.
  people::InsightData insights;
  // Scores rise from 0.3 six days ago to 0.8 yesterday.
  for (int i = 0; i < 6; ++i)
    insights.metricsFocus["climbing_reach_height"].push_back(
        {Time::UtcNow().StartOfDay().AddDays(i - 6).AddSeconds(9 * 3600), 0.3 + 0.1 * i});
  std::ranges::reverse(insights.metricsFocus["climbing_reach_height"]);  // Newest first, as a sort leaves it.
  server->Merge(UserPath() + "/Statistics/Insights", cloud::ToFields(insights));
  InsightsScreenController& page = Show<InsightsScreenController>();
  Tap(*page.progressionMetricsList->Children().front()->Get<ProgressionMetric>().listBtn);
  Settle();
  const Ref<PopupProgressionMetricInfo> popup = Scene::Find<PopupProgressionMetricInfo>();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->panel->LocalScale().x, 1);
  // Reads the series anew at each call and returns a copy, so it shows what the chart holds at
  // that moment.
  const auto points = [&] {
    return popup->graphChart->FindSeries(PopupProgressionMetricInfo::dataPointCategory)->points;
  };
  ASSERT_EQ(points().size(), 6u);
  // The scores came newest first, so the popup has to put them in order of time. The x axis is
  // stretched over them, with 0 at the oldest and 1 at the newest.
  EXPECT_FLOAT_EQ(points().front().x, 0);
  EXPECT_FLOAT_EQ(points().front().y, 0.3f) << "the oldest score on the left";
  EXPECT_FLOAT_EQ(points().back().x, 1);
  EXPECT_FLOAT_EQ(points().back().y, 0.8f);
  // Its background lies over the tab bars too, so that no tab can be changed under it.
  for (const char* tab : {"tab_games", "InsightsTab"}) {
    // Tests the centre of each tab: whatever a touch there hits has to belong to the popup.
    const Ref<SceneObject> hit = Ui::HitTest(RectOf(*Scene::FindObject(tab)).ScreenRect().Center());
    EXPECT_TRUE(hit && hit->IsDescendantOf(popup->Object())) << tab;
  }
  // The page reads the insights anew under it, and they changed: the popup keeps the scores that it shows.
  server->Merge(UserPath() + "/Statistics/Insights", cloud::ToFields(people::InsightData{}));
  page.LoadData();
  Settle();
  // Choosing an interval draws the chart again. The six points must come from the popup's own
  // scores, since the stored insights are empty by now.
  popup->intervalToggles[0]->SetOn(true);
  EXPECT_EQ(points().size(), 6u);
  PopupMetricInfo& info = *popup->metricInfoPopup;
  // The card is hidden by a scale of 0 and stays in the scene, so it can be found before it is
  // first opened.
  EXPECT_EQ(info.panel->LocalScale().x, 0);
  Tap(*popup->infoBtn);
  Settle();
  EXPECT_EQ(info.panel->LocalScale().x, 1);
  EXPECT_EQ(info.titleTMP->GetText(), missions::MetricsHelper::GetTitleForMetricId("climbing_reach_height"));
  EXPECT_FALSE(info.infoTMP->GetText().empty());
  Tap(*info.close);
  Settle();
  EXPECT_EQ(info.panel->LocalScale().x, 0);
  // The dark background has to shrink with the card, not only its panel.
  EXPECT_EQ(info.blackBgImg->Object().LocalScale().x, 0);
  ASSERT_TRUE(popup) << "the card hides; the popup stays";
  Tap(*popup->close);
  RunFor(0.1);
  EXPECT_TRUE(Scene::Find<PopupProgressionMetricInfo>());
  // Unlike its card, the popup is removed from the scene once it has shrunk.
  RunFor(0.5);
  EXPECT_FALSE(Scene::Find<PopupProgressionMetricInfo>());
}

TEST_F(ProgressPagesTest, APastDayOfTheCalendarOpensItsPlaysOnAScreenOfTheirOwn) {
  const DateTime yesterday = Time::UtcNow().StartOfDay().AddDays(-1);
  PutResult("y0", kLevel, yesterday.AddSeconds(5), level::LevelFinishStatus::Success);
  PutResult("y1", kLevel, yesterday.AddSeconds(600), level::LevelFinishStatus::Cancelled);
  InsightsScreenController& page = Show<InsightsScreenController>();
  page.dateNavigationController->datePeriodController->weeklyToggle->SetOn(true);
  Settle();
  // Finds a day's cell by its date, since its place in the grid depends on the week shown.
  const auto cell = [&](DateTime day) -> SceneObject& {
    for (const Ref<SceneObject>& child : page.calendarTransform->Children())
      if (child->IsActiveSelf() && child->Get<CalendarDayController>().Date().StartOfDay() == day) return *child;
    throw std::logic_error("no such day");
  };
  // Yesterday plus two days is tomorrow, 7 March, which still lies in the week shown, so it has a
  // cell to tap.
  Tap(cell(yesterday.AddDays(2)).Get<CalendarDayController>());
  Settle();
  EXPECT_FALSE(Screen<ActivityLogScreen>()) << "tomorrow has no plays to show";

  Tap(cell(yesterday).Get<CalendarDayController>());
  Settle();
  // Screen looks for a log opened over the page; the check above found none, although the progress
  // tab has an activity log of its own.
  const Ref<ActivityLogScreen> screen = Screen<ActivityLogScreen>();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->dateNavigationController->GetCurrentDate().StartOfDay(), yesterday);
  // Both of the day's results are listed, the cancelled one as well.
  EXPECT_EQ(screen->listController->CellData().size(), 2u);
  Tap(*screen->backBtn);
  Settle();
  EXPECT_FALSE(Screen<ActivityLogScreen>());
}

}  // namespace
}  // namespace orvessa::screens
