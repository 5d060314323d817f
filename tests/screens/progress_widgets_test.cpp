/*
 * Builds small progress widgets in code and checks what they show and announce: the date navigator
 * with its period toggles, the skill graph, the skill selector and the streak day. Show wires
 * toggles, texts and buttons under an inactive root, adds a listener, and only then activates the
 * root, so that the date announced on activation is recorded. The tests press buttons or flip
 * toggles and compare the label, the heard dates and the stored preference. The week and month
 * helpers are static and are checked without a scene.
 */
#include "app/preferences/app_preferences.h"
#include "catalog/localization/localization_manager.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "screens/progress/date_navigation_controller.h"
#include "screens/progress/insight_level_rows.h"
#include "screens/progress/skill_graph_controller.h"
#include "screens/widgets/control_companions.h"
#include "support/app_test.h"

namespace orvessa::screens {
namespace {

using Period = CalendarPeriod;

/// Today is Wednesday 2024-03-06.
class DateNavigationTest : public test::AppTest {
 protected:
  // Set in the constructor, ahead of the test bodies, so that the widgets built there already take
  // this date as today.
  DateNavigationTest() { Time::UseSteppedClock(DateTime::FromUtc({2024, 3, 6, 10})); }

  struct Navigator {
    DatePeriodController* periods;
    DateNavigationController* navigator;
    std::vector<std::string> dates;  ///< Heard, as their daily keys.
  };

  /// A navigator and its period toggles, shown.
  std::unique_ptr<Navigator> Show(bool save = true) {
    Canvas& canvas = Scene::Create("Canvas").Add<Canvas>();
    SceneObject& root = AddUiChild(canvas.Object(), "Progress");
    // Inactive while the references below are filled in; a component activated now would start
    // without its toggles, texts and buttons.
    root.SetActive(false);
    ToggleGroup& group = root.Add<ToggleGroup>();
    auto shown = std::make_unique<Navigator>();
    auto& periods = *(shown->periods = &root.Add<DatePeriodController>());
    periods.saveUserSelection = save;
    for (Ref<Toggle>* toggle : {&periods.dailyToggle, &periods.weeklyToggle, &periods.monthlyToggle}) {
      *toggle = AddUiChild(root, "Toggle").Add<Toggle>();
      (*toggle)->group = group;
    }
    auto& navigator = *(shown->navigator = &AddUiChild(root, "Navigator").Add<DateNavigationController>());
    navigator.datePeriodController = periods;
    navigator.date = AddUiChild(root, "Date").Add<Text>();
    navigator.nextBtn = AddUiChild(root, "Next").Add<Button>();
    navigator.previousBtn = AddUiChild(root, "Previous").Add<Button>();
    navigator.todayBtn = AddUiChild(root, "Today").Add<Button>();
    // The lambda points into the heap-allocated Navigator, whose address stays the same when the
    // unique_ptr is returned to the test.
    Keep(navigator.OnDateChanged.Add(
        [dates = &shown->dates](DateTime date) { dates->push_back(PeriodKey(date, Period::Daily)); }));
    // Has to come last: activation announces the first date, and the listener must be there to
    // hear it.
    root.SetActive(true);
    return shown;
  }
  void Keep(Subscription subscription) { subscriptions_.push_back(std::move(subscription)); }

  // Joins the date text and the state of the next button in one string: "March" means that going
  // forward is barred, "05/03/2024 >" that it is open.
  static std::string Label(const Navigator& shown) {
    return std::string(shown.navigator->date->GetText()) + (shown.navigator->nextBtn->IsInteractable() ? " >" : "");
  }

 private:
  std::vector<Subscription> subscriptions_;
};

TEST_F(DateNavigationTest, EachPeriodShowsItsLabelKeyAndWhetherItMayGoForward) {
  // The stored number picks the period: 1 opens the navigator weekly, and choosing monthly further
  // down stores 2.
  app::AppPreferences::SetInt(DatePeriodController::kPreferenceKey, 1);
  const auto shown = Show();
  DateNavigationController& navigator = *shown->navigator;
  EXPECT_EQ(shown->dates, (std::vector<std::string>{"2024-03-06"})) << "showing it jumps to today";
  EXPECT_EQ(Label(*shown), "04/03/2024 - 10/03/2024");
  EXPECT_EQ(navigator.GetFormattedDateByInterval(navigator.GetCurrentDate()), "2024-W10");
  // One week back crosses the leap day: Monday 26 February plus six days is Sunday 3 March,
  // because this February has 29 days. The week is now a past one, so the next button opens.
  navigator.previousBtn->onClick.Notify();
  EXPECT_EQ(Label(*shown), "26/02/2024 - 03/03/2024 >");

  shown->periods->monthlyToggle->SetOn(true);
  EXPECT_EQ(Label(*shown), "March");
  EXPECT_EQ(app::AppPreferences::GetInt(DatePeriodController::kPreferenceKey, 0), 2);
  // Three steps from March pass February and January and land in December. The label names the
  // year there, which it leaves out for March of the current year.
  for (int i = 0; i < 3; ++i) navigator.OnPrevDateClicked();
  EXPECT_EQ(Label(*shown), "December 2023 >");
  EXPECT_EQ(navigator.GetFormattedDateByInterval(navigator.GetCurrentDate()), "2023-12");

  // Changing the period drops the month reached above: from December 2023 the daily view opens on
  // today, not on a day in December.
  shown->periods->dailyToggle->SetOn(true);
  EXPECT_EQ(Label(*shown), "Today");
  navigator.OnPrevDateClicked();
  EXPECT_EQ(Label(*shown), "05/03/2024 >");
  navigator.todayBtn->onClick.Notify();
  EXPECT_EQ(shown->dates.back(), "2024-03-06");
}

TEST_F(DateNavigationTest, MonthsKeepTheirLastDayAndASetDateOfAnotherPeriodEndsOnToday) {
  const auto shown = Show(false);
  DateNavigationController& navigator = *shown->navigator;
  // This call also switches the period to monthly, and the switch ends on today, so the January
  // date is lost. The same call repeated finds the period already monthly, and then 31 January
  // stays.
  navigator.SetDate(DateTime::FromUtc({2024, 1, 31}), Period::Monthly);
  EXPECT_EQ(PeriodKey(navigator.GetCurrentDate(), Period::Daily), "2024-03-06");
  navigator.SetDate(DateTime::FromUtc({2024, 1, 31}), Period::Monthly);
  // One month after 31 January would be 31 February; the day is cut back to the last one the month
  // has, the 29th in 2024.
  EXPECT_EQ(PeriodKey(navigator.GetDateInterval(navigator.GetCurrentDate(), 1), Period::Daily), "2024-02-29");
  EXPECT_EQ(PeriodKey(navigator.GetEndOfInterval(), Period::Daily), "2024-01-31");
  // The monthly choice would have been stored as 2; reading back the default of 0 shows that
  // nothing was written.
  EXPECT_EQ(app::AppPreferences::GetInt(DatePeriodController::kPreferenceKey, 0), 0) << "this one saves nothing";
}

TEST(DateNavigation, WeeksBeginOnMondayAndTheSameWeekMeansTheSameKey) {
  using Nav = DateNavigationController;
  const DateTime sunday = DateTime::FromUtc({2024, 3, 10, 18, 30});
  // A Sunday closes its week, so the start lies six days back, on the 4th. A Monday, as in the
  // next check, is its own start.
  EXPECT_EQ(Nav::GetStartingWeekDate(sunday), DateTime::FromUtc({2024, 3, 4, 18, 30})) << "the time of day is kept";
  EXPECT_EQ(Nav::GetStartingWeekDate(DateTime::FromUtc({2024, 3, 4, 1})), DateTime::FromUtc({2024, 3, 4, 1}));
  EXPECT_EQ(Nav::StartingDayOfWeek, 1);

  const auto at = [](int year, int month, int day, int hour = 12) {
    return DateTime::FromUtc({year, month, day, hour});
  };
  // Two dates, then whether they share a day, a week and a month. The rows sit on the edges: the
  // first and last hour of one day, a Monday with its Sunday, a Sunday with the Monday after it, a
  // week that runs across two months, and one date in two years, where even the month counts as
  // different.
  const struct {
    DateTime a, b;
    bool day, week, month;
  } cases[] = {
      {at(2024, 3, 6, 0), at(2024, 3, 6, 23), true, true, true},
      {at(2024, 3, 4), at(2024, 3, 10), false, true, true},
      {at(2024, 3, 10), at(2024, 3, 11), false, false, true},
      {at(2024, 2, 29), at(2024, 3, 1), false, true, false},
      // One Monday-to-Sunday week, but 2024-W53 and 2025-W1.
      {at(2024, 12, 31), at(2025, 1, 1), false, false, false},
      {at(2023, 3, 6), at(2024, 3, 6), false, false, false},
  };
  for (const auto& [a, b, day, week, month] : cases) {
    EXPECT_EQ(Nav::IsSameDay(a, b), day) << a.Format("yyyy-MM-dd") << " " << b.Format("yyyy-MM-dd");
    EXPECT_EQ(Nav::IsSameWeek(a, b), week) << a.Format("yyyy-MM-dd") << " " << b.Format("yyyy-MM-dd");
    EXPECT_EQ(Nav::IsSameMonth(a, b), month) << a.Format("yyyy-MM-dd") << " " << b.Format("yyyy-MM-dd");
  }
}

TEST_F(DateNavigationTest, ASkillGraphDrawsTheNewestValueFirstAndNumbersTheShownBars) {
  SceneObject& root = Scene::Create("Graph");
  SkillGraphController& graph = root.Add<SkillGraphController>();
  graph.chart = root.Add<BarChart>();
  const std::vector<double> values{0.5, 0, 0.01};
  // The result counts the bars that stand for a value: 0.5 and 0.01 count, the 0 does not.
  EXPECT_EQ(graph.PopulateUI(values, "Balance"), 2);
  std::vector<std::pair<float, std::string>> bars;
  for (const ChartBar& bar : graph.chart->bars) bars.emplace_back(bar.value, bar.label);
  // The bars run from the last value to the first. 0.01 is raised to 0.05 so that it can still be
  // seen, while 0 stays flat and has no label; the numbering skips it, so 0.5 becomes "2" and not
  // "3".
  EXPECT_EQ(bars, (std::vector<std::pair<float, std::string>>{{0.05f, "1"}, {0, ""}, {0.5f, "2"}}));
  // Empty input also has to clear the bars left by the call before.
  EXPECT_EQ(graph.PopulateUI({}, ""), 0);
  EXPECT_TRUE(graph.chart->bars.empty());
}

TEST_F(DateNavigationTest, ASkillSelectorReportsItsSkillAndAStreakDayItsWeekdayAndWhetherItWasPlayed) {
  Canvas& canvas = Scene::Create("Canvas").Add<Canvas>();
  SceneObject& root = AddUiChild(canvas.Object(), "Widgets");
  root.SetActive(false);
  auto& selector = AddUiChild(root, "Skill").Add<InsightSkillSelector>();
  selector.skillNameTMP = AddUiChild(selector.Object(), "Name").Add<Text>();
  selector.toggle = AddUiChild(selector.Object(), "Toggle").Add<Toggle>();
  auto& grey = selector.Object().Add<InteractableTextColorChanger>();
  // The colour changer watches the toggle and tints the name, so it needs both before the root is
  // activated.
  grey.selectableComponent = selector.toggle;
  grey.textColorSelector = selector.skillNameTMP;
  selector.textColorChanger = grey;
  auto& day = AddUiChild(root, "Day").Add<InsightStreakDay>();
  day.bgImg = day.Object().Add<Image>();
  day.dayTMP = AddUiChild(day.Object(), "Weekday").Add<Text>();
  day.active = Color::Hex(0x00AA00);
  day.inactive = Color::Hex(0xCCCCCC);
  root.SetActive(true);

  const catalog::Skill balance{.id = "balance", .info = {.title = {.en = "Balance", .he = "שיווי משקל"}}};
  std::vector<std::pair<std::string, bool>> heard;
  // The callback is in place by the time the toggle takes its first state, which is why the list
  // below begins with an entry that no tap caused.
  selector.UpdateUI(balance, true, true, [&](const std::string& id, bool on) { heard.emplace_back(id, on); });
  EXPECT_EQ(selector.skillNameTMP->GetText(), "Balance");
  EXPECT_TRUE(selector.toggle->IsOn());
  EXPECT_TRUE(selector.toggle->IsInteractable());
  EXPECT_FALSE(selector.textColorChanger->IsEnabled()) << "grey only while it cannot be chosen";
  selector.toggle->SetOn(false);
  EXPECT_EQ(heard, (std::vector<std::pair<std::string, bool>>{{"balance", true}, {"balance", false}}))
      << "the selection given is heard as a change too";
  // Passing no callback also drops the earlier one: the toggle is switched on again below and the
  // list keeps its two entries.
  selector.UpdateUI(balance, false, false, nullptr);
  EXPECT_FALSE(selector.toggle->IsInteractable());
  EXPECT_TRUE(selector.textColorChanger->IsEnabled());
  selector.toggle->SetOn(true);
  EXPECT_EQ(heard.size(), 2u) << "without a callback a change is heard by nobody";

  // Today is a Wednesday, and English shows just the first letter. The second update moves on to
  // Thursday in Hebrew, so both the day and the language have changed by then.
  day.UpdateUI(Time::UtcNow(), true);
  EXPECT_EQ(day.bgImg->color, day.active);
  EXPECT_EQ(day.dayTMP->GetText(), "W");
  catalog::LocalizationManager::ChangeLanguage(catalog::Language::Hebrew);
  day.UpdateUI(Time::UtcNow().AddDays(1), false);
  EXPECT_EQ(day.bgImg->color, day.inactive);
  EXPECT_EQ(day.dayTMP->GetText(), catalog::LocalizationManager::GetLocalizedDayName(Time::UtcNow().AddDays(1)))
      << "a right-to-left language shows the whole name";
}

}  // namespace
}  // namespace orvessa::screens
