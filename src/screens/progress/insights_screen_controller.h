#pragma once

#include <optional>

#include "level/results/level_result_log.h"
#include "people/alerts/user_alert.h"
#include "people/statistics/insight_data.h"
#include "platform/core/task.h"
#include "platform/scene/templates.h"
#include "platform/ui/graphics/line_chart.h"
#include "screens/popups/popup_scale.h"
#include "screens/progress/date_navigation_controller.h"
#include "screens/therapists/patient_page.h"
#include "screens/widgets/text_widgets.h"

namespace orvessa::people {
struct TrainingPlan;
}

namespace orvessa::screens {

/// One day of the insights' calendar: its background tells a day at the clinic, its fill a day played at home.
class CalendarDayController final : public Component {
 public:
  enum class CalendarDayControllerState {
    Default = 0,
    InActive = 1,
    ActiveSessionOnly = 2,
    ActiveHomeOnly = 3,
    ActiveDual = 4
  };

  Ref<Image> bgImg, activeBgImg;
  Ref<Text> dayTMP, dateTMP;
  Color dayFutureColor, dayPastColor, dayPastActiveColor;

  void UpdateUI(DateTime date, CalendarDayControllerState state);
  void UpdateState(CalendarDayControllerState state);
  CalendarDayControllerState State() const { return state_; }
  DateTime Date() const { return date_; }

 private:
  CalendarDayControllerState state_ = CalendarDayControllerState::Default;
  DateTime date_;
};

/// A progression metric's row: its title, the trend of its last 30 days as a chip and a coloured tag, and whether the
/// therapy plan trains it.
class ProgressionMetric final : public Component {
 public:
  static constexpr int DefaultInterval = 30;
  enum class Trend { None, Improvement, Deterioration, NoChange };

  Ref<Image> listTagImg;
  Color improvementColor, deteriorationColor, noChangeColor;
  Ref<Text> title;
  Ref<Button> listBtn, infoBtn;
  Ref<SceneObject> highlighter, divider;
  Ref<IconTextComponent> improvementChip, deteriorationChip, noChangeChip;

  void UpdateUI(const people::ProgressionMetricViewModel& model, const people::TrainingPlan* trainingPlan,
                bool showDivider, std::function<void(const people::ProgressionMetricViewModel&)> onMetricClicked);
  Trend ShownTrend() const { return trend_; }

 private:
  void OnCreate() override;

  people::ProgressionMetricViewModel model_;
  Subscription onClick_;
  Trend trend_ = Trend::None;
};

/// A title and a text over the screen; closing hides it, to be shown again.
class PopupMetricInfo final : public Component {
 public:
  Ref<SceneObject> panel;
  Ref<Image> blackBgImg;
  Ref<Text> titleTMP, infoTMP;
  Ref<Button> close;
  static constexpr float animationSpeed = 0.4f;

  /// The texts are shown as they are given.
  void Show(std::string_view title, std::string_view info);
  void OnCloseClicked();

 private:
  void OnCreate() override;
  static PopupScale Animation();
};

/// A progression metric over a chosen interval: its scores, the fitted line and the trend in words.
class PopupProgressionMetricInfo final : public Component {
 public:
  static constexpr std::string_view dataPointCategory = "dataPoints", dataLineCategory = "linePoints";
  static constexpr float animationSpeed = 0.2f;

  Ref<SceneObject> panel;
  Ref<Image> blackBgImg;
  Ref<Text> titleTMP, infoTMP;
  Ref<Button> close;
  Ref<Button> infoBtn;  ///< Explains the metric in `metricInfoPopup`.
  Ref<PopupMetricInfo> metricInfoPopup;
  Ref<LineChart> graphChart;
  Ref<SceneObject> noData;
  std::vector<Ref<Toggle>> intervalToggles;  ///< All time, 30 days, 7 days.
  Color pointColor, blueColor, redColor, noChangeColor;
  std::string intervalValue = "30";  ///< "0" for all time, else days.

  void Show(people::ProgressionMetricViewModel metric);
  void UpdateGraph();
  void OnCloseClicked();

 private:
  void OnCreate() override;

  std::optional<people::ProgressionMetricViewModel> metric_;
  std::vector<people::ScoreDataInsight> scores_;  ///< The metric's, which it points to.
  std::optional<people::LinearFit> fit_;
  bool closing_ = false;
};

/// The insights of one person: the calendar of the period's days at the clinic and at home, the time since the last
/// session, the progression metrics with their trends, and the alerts, achievements and insights about them.
class InsightsScreenController final : public PatientPage {
 public:
  using ScreenDataType = level::ScreenDataType;

  Ref<SceneObject> listContainer, loadingContainer, errorContainer;
  Ref<SceneObject> calendarTransform;
  Ref<Text> lastTimeSessionDurationTMP;
  Ref<SceneObject> progressionMetricsList, progressionMetricsTitleTMP, progressionMetricsSubTitleTMP,
      progressionMetricsDisclaimer;
  Ref<Text> progressionMetricsSubTitle;
  Ref<SceneObject> progressionMetricsEmpty;  ///< Shown over an empty list.
  Template progressionMetricInfoPopup;
  Ref<DateNavigationController> dateNavigationController;
  Ref<SceneObject> alertsContainer, alertsList;  ///< Rows with an `AlertListItem`.
  /// Rows with an `InsightsExperienceLevelListItemController` and, below it, an `InsightGraph`.
  Ref<SceneObject> topImprovementContainer, topImprovementList, toImproveContainer, toImproveList;
  ScreenDataType dataType = ScreenDataType::User;

  void SetPatient(people::PatientPtr patient) override;
  void LoadData();
  void UpdateUI();
  void UpdateCalendarActiveDays(DateTime date);
  void UpdateProgressionMetrics();
  void UpdateAlerts();
  void UpdateLevelInsights();
  void ShowProgression(bool show);
  const std::optional<people::InsightData>& Data() const { return insightsData_; }

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  Task<> Load();

  people::PatientPtr patient_;
  std::optional<people::InsightData> insightsData_;
  std::vector<people::UserAlert> alerts_;
  int loads_ = 0;
};

/// An alert's row in the insights: its kind, title and first line, which tells alerts of one title apart; a tap opens
/// it.
class AlertListItem final : public Component {
 public:
  Ref<Button> listBtn;
  Ref<Text> title, kind, line;
  std::vector<Ref<SceneObject>> typeIcons;  ///< By alert type: the one shown.

  /// Its levels open their metrics at the navigator's date and period.
  void UpdateUI(const people::UserAlert& alert, people::PatientPtr patient,
                Ref<DateNavigationController> dateNavigationController);

 private:
  void OnCreate() override;

  people::UserAlert alert_;
  people::PatientPtr patient_;
  Ref<DateNavigationController> dateNavigationController_;
};

}  // namespace orvessa::screens
