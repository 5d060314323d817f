#pragma once

#include "people/statistics/insight_data.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/line_chart.h"
#include "screens/widgets/text_widgets.h"

namespace orvessa::catalog {
class GameExperienceLevel;
}

namespace orvessa::screens {

/// A line chart of one series of scores, one point a play.
class InsightGraph final : public Component {
 public:
  Ref<LineChart> chart;
  Ref<SceneObject> divider;
  std::string chartCategory = "base";

  /// Scores are shares of 1, drawn as percentages.
  void UpdateUI(const std::vector<double>& graphData);
  void HideDivider();
};

/// A level's metric that improved, or that needs work: the level, the metric, the change or the share below the
/// threshold, and for an improvement its scores in a chart that the row unfolds.
class InsightsExperienceLevelListItemController final : public Component {
 public:
  static constexpr std::string_view KeyNumOfMetricsPerLevel = "insights_num_metrics_per_level";

  Ref<Text> metricName, title, subtitle, improvementTMP;
  Ref<Image> icon;
  Ref<IconTextComponent> improvementChip, toImproveChip;
  Ref<SceneObject> divider, listArrowImg;
  Ref<Button> listItemButton, metricInfoButton;
  Ref<InsightGraph> chartContainer;

  /// False, with a warning, for a level that the catalog lacks; the row then keeps what it showed.
  bool PopulateUI(const people::TopImprovementMetricViewModel& metric, Ref<InsightGraph> graph);
  bool PopulateUI(const people::ToImproveMetricViewModel& metric, Ref<InsightGraph> graph);
  void HideDivider();
  std::string GetTitle() const;
  std::string GetSubTitle() const;
  void OnListClicked();

 private:
  void OnCreate() override;
  bool Fill(const people::MetricViewModel& metric);
  void SetClickable(bool clickable);

  const catalog::GameExperienceLevel* experienceLevel_ = nullptr;
  std::string metricId_;
  bool clickable_ = false;
};

}  // namespace orvessa::screens
