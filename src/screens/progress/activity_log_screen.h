#pragma once

#include "level/results/level_result_log.h"
#include "platform/core/task.h"
#include "screens/progress/date_navigation_controller.h"
#include "screens/therapists/patient_page.h"
#include "screens/widgets/recycling_scroll.h"
#include "screens/widgets/text_widgets.h"

namespace orvessa::catalog {
class GameExperienceLevel;
}

namespace orvessa::screens {

/// One stored play in the activity log: the level, score, play time, outcome and where it was played. A tap opens
/// the result screen of that play.
class ActivityLogListItem final : public Component {
 public:
  Ref<Button> listBtn;
  Ref<Text> title, subtitle;
  Ref<Image> icon;
  Ref<IconTextComponent> score, playedTime, playedSuccess, playedFailed, playedCanceled;
  Ref<IconTextComponent> playedLocationClinic, playedLocationHome;
  Ref<SceneObject> divider;
  Ref<SceneObject> content;  ///< All that the row shows; hidden for a level that the catalog lacks.

  void Setup(const level::LevelResultLog& resultLog, level::ScreenDataType dataType, bool showDivider);
  void UpdateUI();
  void HideDivider();
  void OnListClicked();
  static std::string GetDuration(DateTime finishedAt, DateTime startedAt);
  /// The screen name under which a tapped row's result is tracked.
  std::string AnalyticsScreenName() const;
  const level::LevelResultLog* Result() const { return experienceLevel_ ? &levelResultLog_ : nullptr; }

 private:
  void OnCreate() override;

  const catalog::GameExperienceLevel* experienceLevel_ = nullptr;
  level::LevelResultLog levelResultLog_;
  level::ScreenDataType dataType_ = level::ScreenDataType::User;
};

class ListItemLevelResultLogController final : public BaseCell<level::LevelResultLogViewModel> {
 public:
  void UpdateContent(const level::LevelResultLogViewModel& item, bool showDivider) override;

 private:
  Ref<ActivityLogListItem> item_;
};

class ListControllerLevelResultLog final : public BaseController<level::LevelResultLogViewModel> {};

/// Every level played on one day, newest answers only: of loads that overlap, the last one asked is shown.
class ActivityLogScreen final : public PatientPage {
 public:
  Ref<Button> backBtn;  ///< Only where the log is a screen of its own.
  Ref<DateNavigationController> dateNavigationController;
  Ref<SceneObject> loadingContainer, errorContainer, listContainer;
  Ref<ListControllerLevelResultLog> listController;
  Ref<SceneObject> noDataPlaceHolder;
  level::ScreenDataType dataType = level::ScreenDataType::User;

  void SetPatient(people::PatientPtr patient) override;
  void LoadActivityLog(DateTime dateTime);
  void PopulateResultLogs(const std::vector<level::LevelResultLog>& resultLogs);
  void OnBackClicked();
  void CloseScreen();

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  Task<> Load(DateTime dateTime);

  people::PatientPtr patient_;
  int loads_ = 0;
};

}  // namespace orvessa::screens
