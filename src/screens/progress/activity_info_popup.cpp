/*
 * Shows how a patient did in one level over a chosen period, as a graph with a line per metric and
 * a set of filters. PopulateUI stores the level and patient and starts the first load; a later
 * date change goes through LoadData to Load, which fetches the statistics and hands them to
 * UpdateUI. That method redraws the popup from the stored statistics and falls back to a no-data
 * view when there is too little to draw. Tapping a filter reaches OnToggleGraph, which keeps one
 * filter selected and tells the graph which lines to show.
 */
#include "screens/progress/activity_info_popup.h"

#include <algorithm>

#include "app/dialogs/dialog_manager.h"
#include "catalog/data/game_experience_level.h"
#include "missions/metrics/metrics_helper.h"
#include "people/statistics/user_statistics_manager.h"
#include "platform/core/log.h"
#include "platform/ui/graphics/image.h"
#include "screens/progress/insight_level_rows.h"
#include "screens/stack/app_screens_manager.h"
#include "screens/widgets/ready_text.h"
#include "util/scene/transform_extensions.h"

namespace orvessa::screens {
namespace {

namespace MetricsHelper = missions::MetricsHelper;

bool Supported(const std::string& id) {
  return std::ranges::find(missions::MetricId::SupportedMetrics, id) != missions::MetricId::SupportedMetrics.end();
}

}  // namespace

// The filter of one metric.

void MetricGraphFilter::OnCreate() {
  if (infoBtn)
    Keep(infoBtn->onClick.Add([this] {
      const std::optional<std::string> metric = GetMetric();
      // A filter without a view model has no metric, and its info button then does nothing.
      if (!metric) return;
      // Title and body are ready texts, while the button label is still given as a key.
      app::DialogManager::Open({.title = MetricsHelper::GetTitleForMetricId(*metric),
                                .body = MetricsHelper::GetInfoForMetricId(*metric),
                                .positiveLabel = "dialog_button_close",
                                .dialogTextAsKeys = false});
    }));
}

// Refills the filter and leaves it unselected. Zero counts as an improvement: 0 shows
// `topImprovement`, -5 shows `toImprove`. The new click handler replaces the one from the last
// call.
void MetricGraphFilter::UpdateUI(MetricGraphFilterViewModel model, std::function<void(MetricGraphFilter&)> callback) {
  metricGraphFilterViewModel = std::move(model);
  const float percentage = metricGraphFilterViewModel->percentage;
  if (topImprovement) {
    topImprovement->Object().SetActive(percentage >= 0);
    topImprovement->SetText(PercentText(percentage));
  }
  if (toImprove) {
    toImprove->Object().SetActive(percentage < 0);
    toImprove->SetText(PercentText(percentage));
  }
  if (metricNameTMP)
    ShowReadyText(*metricNameTMP, MetricsHelper::GetTitleForMetricId(metricGraphFilterViewModel->metric));
  Toggle(false);
  onClick_ = filterToggle ? filterToggle->onClick.Add([this, callback = std::move(callback)] { callback(*this); })
                          : Subscription{};
}

// Selected means white text and line on a coloured background, unselected the reverse, so `color`
// must be set before.
void MetricGraphFilter::Toggle(bool isToggled) {
  toggled_ = isToggled;
  if (toggleBgImg) toggleBgImg->color = isToggled ? color : Color::White();
  if (graphLineImg) graphLineImg->color = isToggled ? Color::White() : color;
  if (metricNameTMP) metricNameTMP->color = isToggled ? Color::White() : color;
}

// No value stands for all metrics, which is how ToggleGraph reads it.
std::optional<std::string> MetricGraphFilter::GetMetric() const {
  if (!metricGraphFilterViewModel) return std::nullopt;
  return metricGraphFilterViewModel->metric;
}

// Adds a handler beside those already there, unlike UpdateUI, so after a second call both run.
void MetricGraphFilter::SetOnToggle(std::function<void()> action) {
  if (filterToggle) Keep(filterToggle->onClick.Add(std::move(action)));
}

// The graph.

Color ActivityGraph::AddMetricGraph(const std::string& metricKey, const std::vector<std::optional<double>>& values,
                                    int colorIndex) {
  // Colours wrap around: with 4 of them, index 5 takes the one at 1. The colour is returned even
  // without a chart, as the filter uses it too.
  const Color color =
      materials.empty() ? Color::Black() : materials[static_cast<size_t>(colorIndex) % materials.size()];
  if (!chart) return color;
  ChartSeries& series = chart->Series(metricKey);
  series.color = color;
  series.lineThickness = 6;
  series.pointSize = 14;
  series.areaAlpha = 0;
  series.points.clear();
  for (size_t k = 0; k < values.size(); ++k) {
    const float x = static_cast<float>(k + 1);
    // A missing value leaves out the point but keeps its place on the axis: 0.5, none, 0.8 gives
    // points (1, 50) and (3, 80) with divisions 1, 2 and 3.
    if (values[k]) series.points.push_back({x, static_cast<float>(*values[k] * 100)});
    if (std::ranges::find(chart->xDivisions, x) == chart->xDivisions.end()) chart->xDivisions.push_back(x);
  }
  std::ranges::sort(chart->xDivisions);
  series.enabled = true;
  return color;
}

void ActivityGraph::ToggleGraph(const std::optional<std::string>& metricKey) {
  if (!chart) return;
  for (ChartSeries& series : chart->series) series.enabled = !metricKey || series.name == *metricKey;
}

void ActivityGraph::Clear() {
  if (!chart) return;
  chart->series.clear();
  chart->xDivisions.clear();
  chart->xLabels.clear();
  // Fits the scores, which AddMetricGraph multiplies by 100.
  chart->valueRange = Vector2{0, 100};
  chart->valueSuffix = "%";
}

// The popup.

void ActivityInfoPopup::OnCreate() {
  if (cancelBtn) Keep(cancelBtn->onClick.Add([this] { ClosePopup(); }));
  if (allGraphsFilter) allGraphsFilter->SetOnToggle([this] { OnToggleAllGraphs(); });
  if (activityGraph) activityGraph->Object().SetActive(false);
  if (allGraphsFilter) allGraphsFilter->Object().SetActive(false);
  if (noDataGameObject) noDataGameObject->SetActive(false);
}

void ActivityInfoPopup::PopulateUI(const catalog::GameExperienceLevel& level, people::PatientPtr patient, DateTime date,
                                   CalendarPeriod dateInterval) {
  // Keeps a pointer only: the level must outlive the popup's use of it.
  experienceLevel_ = &level;
  patient_ = std::move(patient);
  if (experienceLevelListItemController) experienceLevelListItemController->Object().SetActive(false);
  if (!dateNavigationController) return;
  dateNavigationController->SetDate(date, dateInterval);
  // Its period choice jumps to today once: that is the date to show then.
  dateNavigationController->SetDate(date);
  dateChanged_ = dateNavigationController->OnDateChanged.Add([this](DateTime changed) { LoadData(changed); });
  LoadData(date);
}

// The task is not awaited here, so Load has to deal with errors itself.
void ActivityInfoPopup::LoadData(DateTime dateTime) { Load(dateTime); }

Task<> ActivityInfoPopup::Load(DateTime dateTime) {
  // Numbers the loads: if load 1 is still waiting when load 2 starts, `loads_` is 2 and the answer
  // or error of load 1 is dropped.
  const int load = ++loads_;
  currentAggregatedStatistics_.reset();
  dateNavigationController->SetDate(dateTime);
  const CalendarPeriod period = dateNavigationController->DateInterval();
  try {
    auto statistics = co_await people::UserStatisticsManager::GetAggregatedResultLevelLogs(
        dateNavigationController->GetFormattedDateByInterval(dateTime), std::string(PeriodName(period)), patient_);
    // Another period was chosen meanwhile, and its answer is the one to show.
    if (load != loads_) co_return;
    currentAggregatedStatistics_ = std::move(statistics);
    // Within the try block, so a standard exception while drawing closes the popup too.
    UpdateUI();
  } catch (const std::exception& error) {
    if (load != loads_) co_return;
    Log::Error("{}", error.what());
    Log::Error("Failed to load");
    ClosePopup();
  }
}

void ActivityInfoPopup::UpdateUI() {
  if (!experienceLevel_) return;
  if (filterTransform) util::TransformExtensions::DeleteChildrenIncludingInactive(*filterTransform);
  if (experienceLevelListItemController) experienceLevelListItemController->Object().SetActive(true);

  const people::LevelData* data = nullptr;
  if (currentAggregatedStatistics_) {
    const auto found = currentAggregatedStatistics_->levelData.find(experienceLevel_->id);
    // Only the first entry for the level is used; an absent level or an empty list leaves `data`
    // null.
    if (found != currentAggregatedStatistics_->levelData.end() && !found->second.empty()) data = &found->second.front();
  }
  // The first metric's score count stands for all metrics; missing scores count as 0.
  const auto firstScores = [&]() -> size_t {
    if (!data || data->metrics.empty()) return 0;
    const auto* scores = data->metrics.begin()->second.GetMetricScoresForCompletedLevels();
    return scores ? scores->size() : 0;
  };
  // A graph needs two metrics and at least three scores: with 2 scores the no-data view appears.
  if (data && data->metrics.size() >= 2 && firstScores() > 2) {
    if (noDataGameObject) noDataGameObject->SetActive(false);
    if (activityGraph) activityGraph->Object().SetActive(true);
    const bool anySupported =
        std::ranges::any_of(data->metrics, [](const auto& metric) { return Supported(metric.first); });
    if (allGraphsFilter) allGraphsFilter->Object().SetActive(anySupported);
    if (activityGraph) activityGraph->Clear();
    if (experienceLevelListItemController)
      experienceLevelListItemController->PopulateUI(data->ToLevelDataViewModel(experienceLevel_->id), false, patient_,
                                                    dateNavigationController);
    int index = 0;
    for (const auto& [id, metric] : data->metrics) {
      // Counted before the check below, so metrics left out still use up a colour: if the second
      // of three is not graphable, the others take slots 0 and 2.
      const int slot = index++;
      if (!MetricsHelper::IsGraphable(id)) continue;
      static const std::vector<std::optional<double>> kNone;
      const auto* scores = metric.GetMetricScoresForCompletedLevels();
      const Color color =
          activityGraph ? activityGraph->AddMetricGraph(id, scores ? *scores : kNone, slot) : Color::Black();
      if (!filterTransform) continue;
      MetricGraphFilter& filter = Instantiate(metricGraphFilter, filterTransform.Get()).Get<MetricGraphFilter>();
      // Set before UpdateUI, which paints the filter through Toggle.
      filter.color = color;
      filter.UpdateUI({id, static_cast<float>(metric.GetMetricScoreRatio())},
                      [this](MetricGraphFilter& chosen) { OnToggleGraph(chosen); });
    }
    // Every line shows after a redraw, under the filter of all graphs.
    if (allGraphsFilter && allGraphsFilter->Object().IsActive()) OnToggleGraph(*allGraphsFilter);
    return;
  }
  if (noDataGameObject) noDataGameObject->SetActive(true);
  if (activityGraph) activityGraph->Object().SetActive(false);
  if (allGraphsFilter) allGraphsFilter->Object().SetActive(false);
  if (!experienceLevelListItemController) return;
  // A period without plays of the level counts none of them.
  people::LevelDataViewModel none;
  none.levelId = experienceLevel_->id;
  none.count = {0, 0, 0};
  // Data too thin for a graph still fills the row with its own counts.
  experienceLevelListItemController->PopulateUI(data ? data->ToLevelDataViewModel(experienceLevel_->id) : none, false,
                                                patient_, dateNavigationController);
}

// Tapping the selected filter again leaves it selected.
void ActivityInfoPopup::OnToggleGraph(MetricGraphFilter& filter) {
  filter.Toggle(true);
  const SceneObject& root = Object();
  for (const Ref<MetricGraphFilter>& other : root.FindAllInChildren<MetricGraphFilter>()) {
    if (other.Get() != &filter && other->IsToggled()) other->Toggle(false);
  }
  if (activityGraph) activityGraph->ToggleGraph(filter.GetMetric());
}

void ActivityInfoPopup::ClosePopup() {
  if (const auto stack = AppScreensManager::GetAppScreensManager(true)) stack->CloseActivityInfoPopup(false);
}

}  // namespace orvessa::screens
