#pragma once

#include <optional>

#include "people/statistics/aggregated_statistics.h"
#include "platform/core/task.h"
#include "platform/scene/templates.h"
#include "platform/ui/graphics/line_chart.h"
#include "screens/progress/date_navigation_controller.h"
#include "screens/progress/experience_level_list_item_controller.h"

namespace orvessa::catalog {
class GameExperienceLevel;
}

namespace orvessa::screens {

struct MetricGraphFilterViewModel {
  std::string metric;
  float percentage = 0;  ///< The metric's score ratio.
};

/// One metric's filter under the graph: its colour, name and trend; a tap shows its line alone.
class MetricGraphFilter final : public Component {
 public:
  Color color = Color::Black();
  Ref<Button> infoBtn;  ///< Optional.
  Ref<Button> filterToggle;
  Ref<Image> toggleBgImg, graphLineImg;
  Ref<Text> metricNameTMP;
  Ref<IconTextComponent> toImprove, topImprovement;
  std::optional<MetricGraphFilterViewModel> metricGraphFilterViewModel;

  void UpdateUI(MetricGraphFilterViewModel model, std::function<void(MetricGraphFilter&)> callback);
  void Toggle(bool isToggled);
  bool IsToggled() const { return toggled_; }
  /// None for the filter of all graphs.
  std::optional<std::string> GetMetric() const;
  void SetOnToggle(std::function<void()> action);

 private:
  void OnCreate() override;

  Subscription onClick_;
  bool toggled_ = false;
};

/// A line per metric, named by its id, over the level's completed plays in order.
class ActivityGraph final : public Component {
 public:
  std::vector<Color> materials;  ///< One colour per slot.
  Ref<LineChart> chart;

  /// Values are score ratios; a missing one leaves a gap where its play stands. Gives the line's colour.
  Color AddMetricGraph(const std::string& metricKey, const std::vector<std::optional<double>>& values, int colorIndex);
  /// With a metric, only its line; without one, every line.
  void ToggleGraph(const std::optional<std::string>& metricKey);
  void Clear();

 private:
  void OnCreate() override { Clear(); }
};

/// One level over a period: its summary row and a line graph for each measured metric of its completed plays, with a
/// filter for each. It has its own date navigator; of loads that overlap, only the newest is shown.
class ActivityInfoPopup final : public Component {
 public:
  Ref<DateNavigationController> dateNavigationController;
  Ref<Button> cancelBtn;
  Ref<MetricGraphFilter> allGraphsFilter;
  Ref<ExperienceLevelListItemController> experienceLevelListItemController;
  Ref<SceneObject> filterTransform;
  Template metricGraphFilter;
  Ref<ActivityGraph> activityGraph;
  Ref<SceneObject> noDataGameObject;

  void PopulateUI(const catalog::GameExperienceLevel& level, people::PatientPtr patient, DateTime date,
                  CalendarPeriod dateInterval);
  void LoadData(DateTime dateTime);
  void UpdateUI();
  void OnToggleGraph(MetricGraphFilter& filter);
  void OnToggleAllGraphs() { OnToggleGraph(*allGraphsFilter); }
  void ClosePopup();

 private:
  void OnCreate() override;
  Task<> Load(DateTime dateTime);

  const catalog::GameExperienceLevel* experienceLevel_ = nullptr;
  people::PatientPtr patient_;
  std::optional<people::AggregatedStatistics> currentAggregatedStatistics_;
  Subscription dateChanged_;
  int loads_ = 0;
};

}  // namespace orvessa::screens
