#pragma once

#include <functional>

#include "catalog/metadata/metadata_db.h"
#include "people/statistics/insight_data.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/toggle.h"
#include "platform/ui/graphics/line_chart.h"
#include "screens/widgets/text_widgets.h"

namespace orvessa::catalog {
class GameExperienceLevel;
}

namespace orvessa::screens {

/// The weekday's name cut to its first letter; whole in a right-to-left language, where one letter reads poorly.
std::string WeekdayLetter(DateTime date);

/// A share of 1 as a whole percentage, "-12%", with the sign before the number in a right-to-left language.
std::string PercentText(double ratio);

/// The catalog's metric of a stored id, or null: with a warning, unless the id is only one side's part of a measure.
const catalog::Metric* FindInsightMetric(std::string_view metricId);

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

/// A skill that a list lets the user choose: its title and a toggle, greyed while the skill cannot be chosen.
class InsightSkillSelector final : public Component {
 public:
  using OnToggle = std::function<void(const std::string& skillId, bool isOn)>;

  Ref<Text> skillNameTMP;
  Ref<Toggle> toggle;
  Ref<Component> textColorChanger;  ///< Greys the title; enabled only while the row is not.

  void UpdateUI(const catalog::Skill& skill, bool isEnabled, bool isSelected, OnToggle onToggle);
  const catalog::Skill& GetSkill() const { return skill_; }

 private:
  void OnCreate() override;

  catalog::Skill skill_;
  OnToggle onToggleChange_;
};

/// One day of a streak: its weekday, on a background that tells whether the person played.
class InsightStreakDay final : public Component {
 public:
  Color active, inactive;
  Ref<Image> bgImg;
  Ref<Text> dayTMP;

  void UpdateUI(DateTime date, bool isActive);
};

}  // namespace orvessa::screens
