/*
 * Fills the small rows and charts of the insights: a level with one of its metrics, a selectable
 * skill and a day of a streak. A level row goes through Fill, which looks up the level and the
 * metric and writes the shared texts, and then through one of the two PopulateUI overloads, which
 * sets the chips and decides whether the row unfolds a chart. Clicks are subscribed once in
 * OnCreate and read the stored fields when they happen, so a row can be filled again with other
 * data. The free functions format percentages and weekdays and find metrics for other screens too.
 */
#include "screens/progress/insight_level_rows.h"

#include <cmath>

#include "app/dialogs/dialog_manager.h"
#include "catalog/data/game_experience.h"
#include "catalog/data/game_experience_level.h"
#include "catalog/localization/localization_manager.h"
#include "catalog/metadata/metadata_service.h"
#include "missions/metrics/metrics_helper.h"
#include "platform/animation/tween/tweens.h"
#include "platform/core/log.h"
#include "platform/core/text_template.h"
#include "platform/scene/scene.h"
#include "screens/catalog/catalog_picture.h"
#include "screens/progress/experience_level_list_item_controller.h"
#include "screens/widgets/layout_fitter_fix.h"
#include "screens/widgets/ready_text.h"

namespace orvessa::screens {
namespace {

using catalog::LocalizationManager;
namespace MetricsHelper = missions::MetricsHelper;

// A missing chip is skipped. The text is written only when the chip is shown, so a hidden one
// keeps its old text until it is next shown.
void Show(const Ref<IconTextComponent>& chip, bool shown, std::string_view text = {}) {
  if (!chip) return;
  chip->Object().SetActive(shown);
  if (shown) chip->SetText(text);
}

}  // namespace

std::string PercentText(double ratio) {
  // Rounds halves away from zero: 0.125 gives 13 and -0.125 gives -13. A small loss such as -0.004
  // becomes a plain 0 without a minus, since a whole number has no negative zero.
  const long value = std::lround(ratio * 100);
  return LocalizationManager::IsRtlLanguage() ? "%" + std::to_string(value) : std::to_string(value) + "%";
}

const catalog::Metric* FindInsightMetric(std::string_view metricId) {
  const auto metadata = catalog::MetadataService::Instance();
  const catalog::Metric* metric = metadata ? metadata->GetMetricById(metricId) : nullptr;
  // A missing metadata service ends here as well, as a metric that was not found.
  if (!metric && !MetricsHelper::IsPartOfMeasure(metricId))
    Log::Warn("Metric with id {} cannot be found, skipping", metricId);
  return metric;
}

std::string WeekdayLetter(DateTime date) {
  const std::string name = LocalizationManager::GetLocalizedDayName(date);
  if (LocalizationManager::IsRtlLanguage() || name.empty()) return name;
  // The first letter, whole even where it takes several bytes.
  size_t end = 1;
  while (end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) ++end;
  // In UTF-8 the bytes that continue a letter have 10 as their top bits. For a name that starts
  // with "ś", bytes C5 9B, the second byte masked with C0 gives 80, so end moves to 2 and both
  // bytes are kept. Cutting at one byte would leave broken text.
  return name.substr(0, end);
}

void InsightGraph::UpdateUI(const std::vector<double>& graphData) {
  if (!chart) return;
  ChartSeries& series = chart->Series(chartCategory);
  // The old points and divisions are dropped first, since a reused graph would otherwise draw the
  // new scores after the old ones.
  series.points.clear();
  chart->xDivisions.clear();
  for (size_t i = 0; i < graphData.size(); ++i) {
    // Plays are numbered from 1: scores 0.5 and 0.75 become the points (1, 50) and (2, 75), each
    // with a division at its x.
    series.points.push_back({static_cast<float>(i + 1), static_cast<float>(graphData[i] * 100)});
    chart->xDivisions.push_back(static_cast<float>(i + 1));
  }
}

void InsightGraph::HideDivider() {
  if (divider) divider->SetActive(false);
}

void InsightsExperienceLevelListItemController::OnCreate() {
  if (listItemButton) Keep(listItemButton->onClick.Add([this] { OnListClicked(); }));
  if (metricInfoButton)
    Keep(metricInfoButton->onClick.Add([this] {
      // metricId_ is read at the click, so a refilled row explains its present metric. Title and
      // body are finished texts, hence dialogTextAsKeys is off.
      app::DialogManager::Open({.title = MetricsHelper::GetTitleForMetricId(metricId_),
                                .body = MetricsHelper::GetInfoForMetricId(metricId_),
                                .positiveLabel = "dialog_button_close",
                                .dialogTextAsKeys = false});
    }));
}

std::string InsightsExperienceLevelListItemController::GetTitle() const {
  if (!experienceLevel_ || !experienceLevel_->gameMode) return "";
  return LocalizationManager::GetLocalizedStringForKey(experienceLevel_->Game()->gameExperienceTitle) + "-" +
         LocalizationManager::GetLocalizedStringForKey(experienceLevel_->gameMode->gameExperienceTitle);
}

std::string InsightsExperienceLevelListItemController::GetSubTitle() const {
  if (!experienceLevel_ || experienceLevel_->levelTitle.empty()) return "";
  return experienceLevel_->usesLocalizationKeys
             ? LocalizationManager::GetLocalizedStringForKey(experienceLevel_->levelTitle)
             : experienceLevel_->levelTitle;
}

// Looks up both the level and the metric before it writes to the row, so a failure leaves the
// texts as they were. Either failure also clears experienceLevel_, which makes GetTitle and
// GetSubTitle return empty strings.
bool InsightsExperienceLevelListItemController::Fill(const people::MetricViewModel& metric) {
  experienceLevel_ = FindCatalogLevel(metric.levelId);
  if (!experienceLevel_ || !experienceLevel_->gameMode) {
    Log::Warn("Level with id {} cannot be found, skipping", metric.levelId);
    experienceLevel_ = nullptr;
    return false;
  }
  if (!FindInsightMetric(metric.metricId)) {
    experienceLevel_ = nullptr;
    return false;
  }
  metricId_ = metric.metricId;
  if (icon) ShowCatalogPicture(*icon, experienceLevel_->gameMode->gameExperienceIcon);
  if (title) ShowReadyText(*title, GetTitle());
  if (subtitle) ShowReadyText(*subtitle, GetSubTitle());
  if (metricName) ShowReadyText(*metricName, MetricsHelper::GetTitleForMetricId(metric.metricId));
  if (metricInfoButton) metricInfoButton->Object().SetActive(true);
  return true;
}

void InsightsExperienceLevelListItemController::SetClickable(bool clickable) {
  clickable_ = clickable;
  if (listItemButton) listItemButton->SetInteractable(clickable);
  if (listArrowImg) listArrowImg->SetActive(clickable);
  // A row that cannot be clicked could not fold its chart again, so an open one is closed here.
  if (chartContainer && !clickable) chartContainer->Object().SetActive(false);
}

bool InsightsExperienceLevelListItemController::PopulateUI(const people::TopImprovementMetricViewModel& metric,
                                                           Ref<InsightGraph> graph) {
  if (!Fill(metric)) return false;
  // A negative change uses the chip for work needed, with its minus sign, as in "-12%". Zero
  // counts as an improvement here and reads "0%".
  if (metric.slope < 0) {
    Show(toImproveChip, true, PercentText(metric.slope));
    Show(improvementChip, false);
  } else {
    if (improvementTMP) ShowReadyText(*improvementTMP, "");
    Show(toImproveChip, false);
    Show(improvementChip, true, PercentText(metric.slope));
  }
  if (!metric.scores.empty() && graph) {
    // Must be set before the row becomes clickable, because OnListClicked unfolds whatever
    // chartContainer refers to.
    chartContainer = graph;
    graph->UpdateUI(metric.scores);
    SetClickable(true);
  } else {
    SetClickable(false);
  }
  return true;
}

bool InsightsExperienceLevelListItemController::PopulateUI(const people::ToImproveMetricViewModel& metric,
                                                           Ref<InsightGraph> graph) {
  if (!Fill(metric)) return false;
  Show(improvementChip, false);
  Show(toImproveChip, true, PercentText(metric.toImproveCriticalThreshold));
  // The template takes the number of plays below the threshold first and the number of all plays
  // second.
  if (improvementTMP)
    ShowReadyText(*improvementTMP, FillTemplate(LocalizationManager::GetLocalizedStringForKey(KeyNumOfMetricsPerLevel),
                                                {metric.belowThresh, metric.count}));
  (void)graph;
  // This kind of row has no chart to unfold, so the graph it was handed stays unused.
  SetClickable(false);
  return true;
}

void InsightsExperienceLevelListItemController::HideDivider() {
  if (divider) divider->SetActive(false);
}

void InsightsExperienceLevelListItemController::OnListClicked() {
  Log::Info("OnListClicked: {}", experienceLevel_ ? experienceLevel_->id : "");
  if (!clickable_ || !chartContainer) return;
  SceneObject& chart = chartContainer->Object();
  const bool unfold = !chart.IsActiveSelf();
  if (listArrowImg) {
    // The arrow turns a quarter towards the unfolded chart, mirrored for right-to-left languages,
    // and returns to 0 on folding.
    const float degrees = !unfold ? 0.0f : LocalizationManager::IsRtlLanguage() ? 90.0f : -90.0f;
    TweenLocalRotation(*listArrowImg, Quaternion::Euler(0, 0, degrees), 0.4f);
  }
  chart.SetActive(unfold);
  // The row has just changed its height, so the layouts are rebuilt after the chart is switched;
  // rebuilt earlier, they would measure the old height.
  for (const Ref<LayoutFitterFix>& fitter : Scene::FindAll<LayoutFitterFix>()) fitter->ForceRebuildLayout();
}

// A skill to choose.

void InsightSkillSelector::OnCreate() {
  if (toggle)
    Keep(toggle->onValueChanged.Add([this](bool on) {
      if (onToggleChange_) onToggleChange_(skill_.id, on);
    }));
}

void InsightSkillSelector::UpdateUI(const catalog::Skill& skill, bool isEnabled, bool isSelected, OnToggle onToggle) {
  skill_ = skill;
  if (skillNameTMP) ShowReadyText(*skillNameTMP, skill.info.title.ToString());
  if (toggle) toggle->SetInteractable(isEnabled);
  if (textColorChanger) textColorChanger->SetEnabled(!isEnabled);
  onToggleChange_ = std::move(onToggle);
  // Set last, after the skill and the callback are stored: a change raised by this call then
  // reports the new skill to the new callback, not those of the row's previous use.
  if (toggle) toggle->SetOn(isSelected);
}

// A day of a streak.

void InsightStreakDay::UpdateUI(DateTime date, bool isActive) {
  if (dayTMP) ShowReadyText(*dayTMP, WeekdayLetter(date));
  if (bgImg) bgImg->color = isActive ? active : inactive;
}

}  // namespace orvessa::screens
