/*
 * Runs the insights page with its calendar, progression metrics, alerts and level lists, and the
 * popups that explain a metric. Enabling the page or giving it a patient leads through LoadData to
 * Load, which awaits the insights and the alerts, stores them and has UpdateUI refill the sections
 * from those fields. Loads can overlap, so a counter lets only the latest one write its result or
 * its error. Lists hide their children and reuse them by position, so a row's update has to reset
 * whatever an earlier use left behind. A click on a metric row creates a new progression popup,
 * which works on its own copy of the scores.
 */
#include "screens/progress/insights_screen_controller.h"

#include <algorithm>
#include <cmath>

#include "app/access/app_access_manager.h"
#include "app/analytics/analytics_manager.h"
#include "app/dialogs/dialog_manager.h"
#include "catalog/localization/localization_manager.h"
#include "missions/metrics/metrics_helper.h"
#include "people/alerts/user_alert_manager.h"
#include "people/patients/patient_data.h"
#include "people/statistics/user_statistics_manager.h"
#include "platform/core/log.h"
#include "platform/core/text_template.h"
#include "platform/core/time.h"
#include "platform/text/collation.h"
#include "screens/progress/experience_level_list_item_controller.h"
#include "screens/progress/insight_level_rows.h"
#include "screens/stack/app_screens_manager.h"
#include "screens/widgets/ready_text.h"
#include "util/scene/transform_extensions.h"

namespace orvessa::screens {
namespace {

using catalog::LocalizationManager;
using State = CalendarDayController::CalendarDayControllerState;
namespace MetricsHelper = missions::MetricsHelper;

constexpr std::string_view kScreenName = "insights";

void Show(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void Show(const Ref<IconTextComponent>& chip, bool shown) {
  if (chip) chip->Object().SetActive(shown);
}

/// Shown as 0%.
bool Flat(double slope) { return std::lround(slope * 100) == 0; }

/// The screen of the stack that holds the object, which a popup covers whole, tab bars and all; without a stack, the
/// object itself.
SceneObject& ScreenOf(SceneObject& object) {
  // Climbs until the parent is the object that carries the stack, and returns the child just below
  // it. For stack > screen > panel > page, a call with the page returns the screen.
  for (SceneObject* above = &object; above->Parent(); above = above->Parent())
    if (above->Parent()->Find<ScreenStack>()) return *above;
  return object;
}

bool SameDay(const std::vector<DateTime>& days, DateTime day) {
  // Both sides are cut to the start of their day, so two times on one date match whatever their
  // hours.
  return std::ranges::any_of(days, [&](DateTime listed) { return listed.StartOfDay() == day.StartOfDay(); });
}

void OpenMetricInfo(const std::string& metricId) {
  app::DialogManager::Open({.title = MetricsHelper::GetTitleForMetricId(metricId),
                            .body = MetricsHelper::GetInfoForMetricId(metricId),
                            .positiveLabel = "dialog_button_ok",
                            .dialogTextAsKeys = false});
}

}  // namespace

// A day of the calendar.

void CalendarDayController::UpdateUI(DateTime date, CalendarDayControllerState state) {
  date_ = date;
  if (dayTMP) ShowReadyText(*dayTMP, WeekdayLetter(date));
  if (dateTMP) ShowReadyText(*dateTMP, std::to_string(date.Calendar().day));
  // UpdateState does the colouring by itself, so a day can change its state without its texts
  // being written again.
  UpdateState(state);
}

void CalendarDayController::UpdateState(CalendarDayControllerState state) {
  state_ = state;
  const bool session = state == State::ActiveSessionOnly || state == State::ActiveDual;
  // The two backgrounds together tell the kinds of activity apart. A session makes bgImg opaque,
  // and activity at home fills activeBgImg. With both, the fill stops at one half, so that half of
  // the session background stays visible.
  const float home = state == State::ActiveHomeOnly ? 1 : state == State::ActiveDual ? 0.5f : 0;
  if (bgImg) bgImg->color = bgImg->color.WithAlpha(session ? 1 : 0);
  if (activeBgImg) activeBgImg->SetFillAmount(home);
  // The three active states share one text colour; only the backgrounds tell them apart.
  const Color color = state == State::Default    ? dayPastColor
                      : state == State::InActive ? dayFutureColor
                                                 : dayPastActiveColor;
  if (dateTMP) dateTMP->color = color;
  if (dayTMP) dayTMP->color = color;
}

// A progression metric's row.

void ProgressionMetric::OnCreate() {
  if (infoBtn) Keep(infoBtn->onClick.Add([this] { OpenMetricInfo(model_.metricId); }));
}

void ProgressionMetric::UpdateUI(const people::ProgressionMetricViewModel& model,
                                 const people::TrainingPlan* trainingPlan, bool showDivider,
                                 std::function<void(const people::ProgressionMetricViewModel&)> onMetricClicked) {
  model_ = model;
  if (divider) divider->SetActive(showDivider);
  if (title) ShowReadyText(*title, MetricsHelper::GetTitleForMetricId(model.metricId));
  // A trend needs at least six scores within DefaultInterval. With five or fewer no line is
  // fitted, the trend is None and all three chips are hidden.
  const size_t n = model.GetScoresByDate(DefaultInterval).size();
  const std::optional<people::LinearFit> fit =
      n > 5 ? model.TryCalculateLinearRegression(DefaultInterval) : std::nullopt;
  // A line that moves by less than a whole percent is no change, neither better nor worse.
  const bool sloped = fit && std::isfinite(fit->slope) && !Flat(fit->slope);
  // With more than five scores the row always states a trend: when the fit fails, is not finite or
  // rounds to 0%, that is NoChange. A slope of 0.12 is an improvement, -0.12 a deterioration, and
  // 0.004 no change.
  trend_ = sloped  ? (fit->slope > 0 ? Trend::Improvement : Trend::Deterioration)
           : n > 5 ? Trend::NoChange
                   : Trend::None;
  Show(improvementChip, trend_ == Trend::Improvement);
  Show(deteriorationChip, trend_ == Trend::Deterioration);
  Show(noChangeChip, trend_ == Trend::NoChange);
  // Only a slope that counts as a trend is written as a percentage; the chip chosen here is the
  // one just shown.
  if (sloped) {
    const Ref<IconTextComponent>& chip = fit->slope > 0 ? improvementChip : deteriorationChip;
    if (chip) chip->SetText(PercentText(fit->slope));
  }
  if (noChangeChip) noChangeChip->SetText("");  // Its words say it.
  if (listTagImg) {
    const Color color = trend_ == Trend::Improvement     ? improvementColor
                        : trend_ == Trend::Deterioration ? deteriorationColor
                                                         : noChangeColor;
    const bool inPlan = model.IsTrainingPlanMetric(trainingPlan);
    // The tag is coloured by trend but visible only for a metric of the training plan; otherwise
    // its alpha is 0 and the highlighter is hidden too.
    listTagImg->color = color.WithAlpha(inPlan ? 1 : 0);
    Show(highlighter, inPlan);
  }
  // Kept in a field of its own and not through Keep, because UpdateUI runs again for a reused row:
  // assigning replaces the earlier subscription, where Keep would add another. The handler passes
  // on model_ as it is at the click.
  onClick_ = listBtn ? listBtn->onClick.Add([this, onMetricClicked = std::move(onMetricClicked)] {
    if (onMetricClicked) onMetricClicked(model_);
  })
                     : Subscription{};
}

// The metric info popup.

PopupScale PopupMetricInfo::Animation() {
  return {.showSeconds = animationSpeed,
          .showEase = Ease::InOutBack,
          .closeSeconds = animationSpeed,
          .closeEase = Ease::InOutBack,
          .fadeOutSeconds = animationSpeed};
}

void PopupMetricInfo::OnCreate() {
  if (close) Keep(close->onClick.Add([this] { OnCloseClicked(); }));
  PopupScale::Collapse(panel.Get(), blackBgImg.Get());
}

void PopupMetricInfo::Show(std::string_view title, std::string_view info) {
  if (titleTMP) ShowReadyText(*titleTMP, title);
  if (infoTMP) ShowReadyText(*infoTMP, info);
  Animation().PlayShow(*this, panel.Get(), blackBgImg.Get());
}

// No callback follows the animation, so the object stays and Show can open it again.
void PopupMetricInfo::OnCloseClicked() { Animation().PlayClose(*this, panel.Get(), blackBgImg.Get(), {}); }

// The popup of a progression metric.

void PopupProgressionMetricInfo::OnCreate() {
  if (close) Keep(close->onClick.Add([this] { OnCloseClicked(); }));
  if (infoBtn)
    Keep(infoBtn->onClick.Add([this] {
      // Before Show has stored a metric there is nothing to explain, so the button then does
      // nothing.
      if (metric_ && metricInfoPopup)
        metricInfoPopup->Show(MetricsHelper::GetTitleForMetricId(metric_->metricId),
                              MetricsHelper::GetInfoForMetricId(metric_->metricId));
    }));
  PopupScale::Collapse(panel.Get(), blackBgImg.Get());
  // The values run parallel to the names and to intervalToggles: all time, 30 days, 7 days. The
  // all-time choice is stored as 0. Toggles beyond these three are left alone by the loop.
  const std::vector<std::string> values{"0", "30", "7"};
  const std::string lastDays = LocalizationManager::GetLocalizedStringForKey("insights_last_days");
  const std::vector<std::string> names{LocalizationManager::GetLocalizedStringForKey("insights_all_time"),
                                       FillTemplate(lastDays, {30}), FillTemplate(lastDays, {7})};
  for (size_t i = 0; i < intervalToggles.size() && i < values.size(); ++i) {
    if (!intervalToggles[i]) continue;
    if (const auto name = intervalToggles[i]->Object().FindInChildren<Text>(Inactive::Include))
      ShowReadyText(*name, names[i]);
    // Set silently, as this only mirrors the interval already chosen and must not count as a
    // choice by the user.
    intervalToggles[i]->SetOnSilently(values[i] == intervalValue);
    // The value is captured by copy, since the list of values ends with this method while the
    // handler lives on.
    Keep(intervalToggles[i]->onValueChanged.Add([this, value = values[i]](bool on) {
      // Choosing another interval can also report the toggle that goes off. Only the one that goes
      // on carries the new interval, so the graph is redrawn for that one alone.
      if (!on) return;
      intervalValue = value;
      UpdateGraph();
    }));
  }
}

void PopupProgressionMetricInfo::Show(people::ProgressionMetricViewModel metric) {
  // A copy: the page may read the insights anew while the popup is open.
  scores_ = metric.scores ? *metric.scores : std::vector<people::ScoreDataInsight>{};
  metric_ = std::move(metric);
  // The model only points to its scores, so it is redirected to the popup's copy. Without this
  // step it would still point into the page's data, which a new load replaces.
  metric_->scores = &scores_;
  if (titleTMP) ShowReadyText(*titleTMP, MetricsHelper::GetTitleForMetricId(metric_->metricId));
  PopupScale{.showSeconds = animationSpeed, .showEase = Ease::OutQuad}.PlayShow(*this, panel.Get(), blackBgImg.Get());
  // Comes after the metric is stored, because the graph is computed from metric_ and the chosen
  // interval.
  UpdateGraph();
}

void PopupProgressionMetricInfo::UpdateGraph() {
  // Turns the stored choice into days: "30" gives 30, and "0" gives the 0 that stands for all
  // time.
  const int days = std::atoi(intervalValue.c_str());
  fit_ = metric_ ? metric_->TryCalculateLinearRegression(days) : std::nullopt;
  if (!graphChart) return;
  // A fit exists only if there is a metric, so metric_ can be used without a test below this
  // check. Values that are not finite count as no data, as they cannot be placed on the chart.
  const bool drawn = fit_ && std::isfinite(fit_->slope) && std::isfinite(fit_->yIntercept);
  if (!drawn) {
    screens::Show(noData, true);
    graphChart->Object().SetActive(false);
    // Points and line of an earlier interval are switched off along with the chart; the drawing
    // below enables both series again.
    for (ChartSeries& series : graphChart->series) series.enabled = false;
    if (infoTMP) infoTMP->Object().SetActive(false);
    return;
  }
  screens::Show(noData, false);
  graphChart->Object().SetActive(true);
  std::vector<people::ScoreDataInsight> scores = metric_->GetScoresByDate(days);
  // Drawn oldest first, as the line is fitted.
  std::ranges::stable_sort(scores, {}, &people::ScoreDataInsight::d);
  ChartSeries& points = graphChart->Series(dataPointCategory);
  // This series shows dots without a connecting line; the fitted line is a second series without
  // dots.
  points.lineThickness = 0;
  points.pointSize = 18;
  points.color = pointColor;
  points.enabled = true;
  points.points.clear();
  const size_t n = scores.size();
  graphChart->xDivisions.clear();
  graphChart->xLabels.clear();
  for (size_t k = 0; k < n; ++k) {
    // Scores are spread evenly over 0 to 1 by their order, not by the time between them: five
    // scores land on 0, 0.25, 0.5, 0.75 and 1. A single score goes to 0, which also avoids a
    // division by zero.
    const float x = n > 1 ? static_cast<float>(k) / static_cast<float>(n - 1) : 0;
    points.points.push_back({x, static_cast<float>(scores[k].Value())});
  }
  // The first and the last day under the ends of the line.
  if (n > 0) {
    graphChart->xDivisions = {0, 1};
    // The sort above makes the front the oldest score and the back the latest, so the labels stand
    // in order of time.
    graphChart->xLabels = {scores.front().Date().Format("dd/MM"), scores.back().Date().Format("dd/MM")};
  }
  ChartSeries& line = graphChart->Series(dataLineCategory);
  line.lineThickness = 6;
  line.pointSize = 0;
  line.enabled = true;
  // Coloured at every redraw: another interval may turn the trend.
  const bool flat = Flat(fit_->slope);
  line.color = flat ? noChangeColor : fit_->slope > 0 ? blueColor : redColor;
  // The x axis covers the whole interval as 0 to 1, so the slope is the total change over it. An
  // intercept of 0.5 and a slope of 0.1 draw a line from 0.5 to 0.6.
  line.points = {{0, static_cast<float>(fit_->yIntercept)}, {1, static_cast<float>(fit_->yIntercept + fit_->slope)}};
  if (infoTMP) {
    infoTMP->Object().SetActive(true);
    const std::string key = flat              ? "insights_percentage_unchanged"
                            : fit_->slope > 0 ? "insights_percentage_improved"
                                              : "insights_percentage_decreased";
    // The chosen sentence already tells the direction, so the number goes in without a sign: a
    // slope of -0.12 uses the text for a decrease with "12%".
    ShowReadyText(*infoTMP, FillTemplate(LocalizationManager::GetLocalizedStringForKey(key),
                                         {PercentText(std::abs(fit_->slope))}));
  }
}

void PopupProgressionMetricInfo::OnCloseClicked() {
  // A second click must not start another closing, since the end of the animation destroys the
  // object. Because the popup is not used again, the mark needs no reset.
  if (std::exchange(closing_, true)) return;
  PopupScale{.closeSeconds = animationSpeed, .closeEase = Ease::InQuad, .fadeOutSeconds = animationSpeed}.PlayClose(
      *this, panel.Get(), blackBgImg.Get(), [this] { Object().Destroy(); });
}

// An alert's row.

void AlertListItem::OnCreate() {
  if (listBtn)
    Keep(listBtn->onClick.Add([this] {
      // The handler is added once but reads the stored fields at the click, so a reused row opens
      // the alert it shows now. Without a screens manager the click does nothing.
      if (const auto stack = AppScreensManager::GetAppScreensManager())
        stack->OpenAlertPopup(alert_, patient_, dateNavigationController_);
    }));
}

void AlertListItem::UpdateUI(const people::UserAlert& alert, people::PatientPtr patient,
                             Ref<DateNavigationController> dateNavigationController) {
  alert_ = alert;
  patient_ = std::move(patient);
  dateNavigationController_ = std::move(dateNavigationController);
  const auto type = static_cast<size_t>(alert.type);
  if (title) ShowReadyText(*title, alert.title.ToLocalizedString(people::LocalizationSource::SkillsAlerts));
  // The row has space for the first line of the body only; the popup shows the rest. An alert
  // without a body hides the line, and the next use of the row shows it again if needed.
  if (line) {
    line->Object().SetActive(!alert.body.empty());
    if (!alert.body.empty())
      ShowReadyText(*line, alert.body.front().ToLocalizedString(people::LocalizationSource::SkillsAlerts));
  }
  static constexpr const char* kKinds[] = {"insight_alert_title", "insight_achievement_title", "insight_skill_title"};
  // A type outside the three keeps the kind text as it was, where the popup throws for it.
  if (kind && type < 3) ShowReadyText(*kind, LocalizationManager::GetLocalizedStringForKey(kKinds[type]));
  for (size_t i = 0; i < typeIcons.size(); ++i)
    if (typeIcons[i]) typeIcons[i]->SetActive(i == type);
}

// The page.

void InsightsScreenController::OnCreate() {
  if (dateNavigationController)
    Keep(dateNavigationController->OnDateChanged.Add([this](DateTime date) { UpdateCalendarActiveDays(date); }));
  // Draws the calendar at once, before insights have arrived; until then the days carry no
  // activity.
  UpdateCalendarActiveDays(Time::UtcNow());
}

void InsightsScreenController::OnEnable() {
  app::AnalyticsManager::TrackScreenOpenEvent(kScreenName);
  LoadData();
}

void InsightsScreenController::OnDisable() { app::AnalyticsManager::TrackScreenCloseEvent(kScreenName); }

void InsightsScreenController::SetPatient(people::PatientPtr patient) {
  patient_ = std::move(patient);
  // A page that is not active skips the load, because OnEnable starts one when it is shown.
  if (Object().IsActive()) LoadData();
}

void InsightsScreenController::LoadData() {
  // A patient's page may be enabled before its patient is known. SetPatient then starts the load.
  if (dataType == ScreenDataType::Patient && !patient_) return;
  Load();
}

Task<> InsightsScreenController::Load() {
  // Each load takes the next number and compares it with loads_ after waiting. If load 1 is still
  // waiting when a new patient starts load 2, load 1 finds 2 in loads_ and leaves without touching
  // the page.
  const int load = ++loads_;
  Show(loadingContainer, true);
  Show(listContainer, false);
  Show(errorContainer, false);
  // Taken before the first wait, so that insights and alerts belong to the same patient even if
  // SetPatient changes patient_ meanwhile. Null stands for a page that is not about a patient.
  const people::PatientPtr patient = dataType == ScreenDataType::Patient ? patient_ : nullptr;
  try {
    auto insights = co_await people::UserStatisticsManager::GetInsights(patient);
    // Results stay in local variables until the load is known to be the latest; written straight
    // to the fields, an overtaken load could mix two patients' data.
    std::vector<people::UserAlert> alerts;
    if (patient) {
      if (const auto manager = people::UserAlertManager::Instance()) alerts = co_await manager->LoadAlertsFor(patient);
    } else if (const auto collection = people::UserAlert::Collection(nullptr)) {
      const cloud::QuerySnapshot snapshot = co_await collection->Get();
      for (const cloud::DocumentSnapshot& document : snapshot.documents)
        alerts.push_back(document.ConvertTo<people::UserAlert>());
    }
    // Another patient was asked for meanwhile, and its answer is the one to show.
    if (load != loads_) co_return;
    insightsData_ = std::move(insights);
    alerts_ = std::move(alerts);
    // Runs inside the try block, so an exception while filling the rows also ends in the error
    // view. The list is shown only after it is filled.
    UpdateUI();
    Show(listContainer, true);
    Show(loadingContainer, false);
  } catch (const std::exception& error) {
    // An overtaken load must not put its error over the page of the newer one.
    if (load != loads_) co_return;
    Log::Error("{}", error.what());
    Log::Error("Failed to load insights");
    Show(errorContainer, true);
    Show(loadingContainer, false);
  }
}

void InsightsScreenController::UpdateUI() {
  // The calendar is drawn again because the days with activity are known only now.
  UpdateCalendarActiveDays(Time::UtcNow());
  UpdateProgressionMetrics();
  UpdateAlerts();
  UpdateLevelInsights();
}

void InsightsScreenController::UpdateCalendarActiveDays(DateTime date) {
  Log::Info("LoadCalendarActiveDays {}", date.Format("yyyy-MM-dd"));
  if (!calendarTransform) return;
  // With a navigator the interval decides the days, and the given date serves only the log.
  // Without one, the seven days start at the given date.
  const DateTime first =
      (dateNavigationController ? dateNavigationController->GetStartOfInterval() : date).StartOfDay();
  const CalendarPeriod period =
      dateNavigationController ? dateNavigationController->DateInterval() : CalendarPeriod::Weekly;
  // A week's row of days, or the whole month.
  const int days = period == CalendarPeriod::Monthly
                       ? static_cast<int>(std::lround(EndOfPeriod(first, period).SecondsSince(first) / 86400))
                       : 7;
  // Today and the calendar days are both cut to the start of the day, so today does not count as a
  // day to come.
  const DateTime today = Time::UtcNow().StartOfDay();
  SceneObject& cells = *calendarTransform;
  util::TransformExtensions::HideChildren(cells);
  for (int i = 0; i < days; ++i) {
    const Ref<SceneObject> cell = util::TransformExtensions::GetOrInstantiateChildAtPosition(cells, i);
    if (!cell) break;
    cell->SetActive(true);
    const DateTime day = first.AddDays(i);
    const bool session = insightsData_ && SameDay(insightsData_->inSessionDays, day);
    const bool home = insightsData_ && SameDay(insightsData_->lastActiveDays, day);
    // The test for a future day comes first, so a day after today stays inactive even if it is
    // listed as active. The test for both kinds must precede the single ones, or a day with a
    // session and home activity would show just one of them.
    const State state = day > today       ? State::InActive
                        : session && home ? State::ActiveDual
                        : session         ? State::ActiveSessionOnly
                        : home            ? State::ActiveHomeOnly
                                          : State::Default;
    auto& cellController = cell->Get<CalendarDayController>();
    cellController.UpdateUI(day, state);
    // The weekdays head the first row; the rows under it keep their columns.
    if (cellController.dayTMP) cellController.dayTMP->Object().SetActive(i < 7);
  }
  if (!lastTimeSessionDurationTMP) return;
  std::string text = "-";
  if (insightsData_ && !insightsData_->inSessionDays.empty()) {
    // Takes the latest day by comparison, so the list needs no order.
    const DateTime latest = *std::ranges::max_element(insightsData_->inSessionDays);
    const double elapsed = Time::UtcNow().SecondsSince(latest);
    // A latest session that lies in the future gives a negative time, and the text stays "-".
    if (elapsed >= 0) text = LocalizationManager::LocalizeDuration(static_cast<float>(elapsed), false);
  }
  ShowReadyText(*lastTimeSessionDurationTMP, text);
}

void InsightsScreenController::ShowProgression(bool show) {
  Show(progressionMetricsList, show);
  Show(progressionMetricsTitleTMP, show);
  Show(progressionMetricsSubTitleTMP, show);
  Show(progressionMetricsDisclaimer, show);
  Show(progressionMetricsEmpty, show);
}

void InsightsScreenController::UpdateProgressionMetrics() {
  const auto access = app::AppAccessManager::Instance();
  // Without the access manager, or without the right to this report, the whole section disappears,
  // including its titles and its notice for no data.
  if (!access || !access->AppAccess().HasOTReportProgression()) {
    ShowProgression(false);
    return;
  }
  ShowProgression(true);
  if (!progressionMetricsList) return;
  util::TransformExtensions::HideChildren(*progressionMetricsList);
  if (progressionMetricsSubTitle)
    ShowReadyText(*progressionMetricsSubTitle,
                  FillTemplate(LocalizationManager::GetLocalizedStringForKey("insights_progression_subtitle"),
                               {ProgressionMetric::DefaultInterval}));
  // From here on the section shows its empty notice and no list. An early return therefore leaves
  // a complete empty section.
  Show(progressionMetricsList, false);
  if (!insightsData_ || insightsData_->metricsFocus.empty()) return;
  Show(progressionMetricsEmpty, false);

  // Ordered by their titles as readers of the app's language order them.
  const Collation collation(LocalizationManager::GetApplicationLanguageCode());
  std::vector<std::pair<std::string, people::ProgressionMetricViewModel>> titled;
  for (const people::ProgressionMetricViewModel& model : insightsData_->ToProgressionMetricViewModels()) {
    const catalog::Metric* metric = FindInsightMetric(model.metricId);
    if (!metric) continue;
    // A metric needs at least three scores to get a row. The row itself shows a trend only from
    // six in its interval, so one with three to five appears without a chip.
    if (model.scores && model.scores->size() > 2) {
      // The sort key is computed once per title and kept beside the model, so the sort compares
      // plain strings and not titles by language rules.
      titled.emplace_back(collation.SortKey(metric->info.title.ToString()), model);
    }
  }
  std::ranges::stable_sort(titled, {}, &std::pair<std::string, people::ProgressionMetricViewModel>::first);
  Show(progressionMetricsList, !titled.empty());
  Show(progressionMetricsEmpty, titled.empty());
  // Only a patient's page has a plan to compare with. Elsewhere it is null, and the rows are given
  // no plan.
  const people::TrainingPlan* plan =
      dataType == ScreenDataType::Patient && patient_ ? patient_->DefaultTraining().get() : nullptr;
  for (size_t i = 0; i < titled.size(); ++i) {
    const Ref<SceneObject> row =
        util::TransformExtensions::GetOrInstantiateChildAtPosition(*progressionMetricsList, static_cast<int>(i));
    if (!row) break;
    row->SetActive(true);
    // The divider is left out for the last row, whose index plus one equals the number of rows.
    row->Get<ProgressionMetric>().UpdateUI(
        titled[i].second, plan, i + 1 != titled.size(), [this](const people::ProgressionMetricViewModel& model) {
          if (!progressionMetricInfoPopup) return;
          // A new popup for each click, placed under the screen and not under the page, so that it
          // covers the tab bars as well. It destroys itself on closing.
          SceneObject& popup = Instantiate(progressionMetricInfoPopup, &ScreenOf(Object()));
          popup.Get<PopupProgressionMetricInfo>().Show(model);
        });
  }
}

void InsightsScreenController::UpdateAlerts() {
  // These two counts differ in purpose: position picks the next row and moves only when a row is
  // taken, while shown decides whether the container appears and counts alerts even if there is no
  // list.
  int position = 0, shown = 0;
  if (alertsList) util::TransformExtensions::HideChildren(*alertsList);
  const people::PatientPtr patient = dataType == ScreenDataType::Patient ? patient_ : nullptr;
  for (const people::UserAlert& alert : alerts_) {
    // An alert about a level that the catalog lacks could name it by no text.
    const auto unknown =
        std::ranges::find_if(alert.referencedLevels, [](const std::string& id) { return !FindCatalogLevel(id); });
    // One unknown level is enough to leave out the whole alert. It takes no position, so the next
    // alert moves up without a gap.
    if (unknown != alert.referencedLevels.end()) {
      Log::Warn("Alert {} names level {}, which cannot be found, skipping", alert.documentId, *unknown);
      continue;
    }
    ++shown;
    if (!alertsList) continue;
    const Ref<SceneObject> row = util::TransformExtensions::GetOrInstantiateChildAtPosition(*alertsList, position++);
    if (!row) break;
    row->SetActive(true);
    row->Get<AlertListItem>().UpdateUI(alert, patient, dateNavigationController);
  }
  Show(alertsContainer, shown > 0);
}

namespace {

/// Fills a row for each entry that names a known level; gives how many.
template <class Model>
int FillLevelRows(const Ref<SceneObject>& list, const std::vector<Model>& models) {
  // Without a list the count is 0, which makes the caller hide the container as well.
  if (!list) return 0;
  util::TransformExtensions::HideChildren(*list);
  int position = 0;
  Ref<InsightsExperienceLevelListItemController> last;
  for (const Model& model : models) {
    // The position moves on only after a row is filled, so an entry that fails hands its row to
    // the next one. With three models of which the second is unknown, the first and third fill
    // rows 0 and 1, and the result is 2.
    const Ref<SceneObject> row = util::TransformExtensions::GetOrInstantiateChildAtPosition(*list, position);
    if (!row) break;
    // Inactive objects are searched too, because the row may have just been hidden and its chart
    // may be folded.
    const auto item = row->FindInChildren<InsightsExperienceLevelListItemController>(Inactive::Include);
    // The type of the model picks the overload of PopulateUI. The graph may be null; a row for an
    // improvement then simply cannot be unfolded.
    if (!item || !item->PopulateUI(model, row->FindInChildren<InsightGraph>(Inactive::Include))) {
      row->SetActive(false);  // A copy of a shown row comes shown.
      continue;
    }
    row->SetActive(true);
    ++position;
    last = item;
  }
  // Only filled rows are remembered, so the divider goes from the last row on show, not from one
  // that was rejected.
  if (last) last->HideDivider();
  return position;
}

}  // namespace

void InsightsScreenController::UpdateLevelInsights() {
  const std::vector<people::TopImprovementMetricViewModel> top =
      insightsData_ ? insightsData_->ToTopImprovementMetricViewModel()
                    : std::vector<people::TopImprovementMetricViewModel>{};
  const std::vector<people::ToImproveMetricViewModel> toImprove =
      insightsData_ ? insightsData_->ToImproveMetricViewModel() : std::vector<people::ToImproveMetricViewModel>{};
  // The container follows the number of rows filled, not the number of entries. If all entries
  // name unknown levels, the section is hidden just as it is without insights.
  Show(topImprovementContainer, FillLevelRows(topImprovementList, top) > 0);
  Show(toImproveContainer, FillLevelRows(toImproveList, toImprove) > 0);
}

}  // namespace orvessa::screens
