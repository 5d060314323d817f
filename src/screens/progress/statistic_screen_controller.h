#pragma once

#include <optional>

#include "level/results/level_result_log.h"
#include "level/ui/settings/setting_controls.h"
#include "people/statistics/aggregated_statistics.h"
#include "platform/core/task.h"
#include "platform/scene/templates.h"
#include "screens/progress/date_navigation_controller.h"
#include "screens/progress/experience_level_list_item_controller.h"
#include "screens/therapists/patient_page.h"

namespace orvessa::catalog {
class GameExperience;
struct Skill;
}  // namespace orvessa::catalog

namespace orvessa::screens {

using level::ScreenDataType;

/// A bar of play time with its length in words.
struct PlayTimeBar {
  Ref<Image> fill;
  Ref<Text> label;  ///< Optional.

  /// The bar never draws shorter than 0.4, so that a short time still reads as a bar.
  void Set(double ratio, std::string_view text) const;
};

struct GameViewModel {
  const catalog::GameExperience* game = nullptr;
  double playTime = 0;  ///< Seconds.
  double playTimeRatio = 0;
};

struct StatisticSkillViewModel {
  const catalog::Skill* skillMeta = nullptr;
  double playTime = 0;
  double playTimeRatio = 0;
};

class StatisticGameListItem final : public Component {
 public:
  Ref<Text> title, durationTMP;
  PlayTimeBar playTimeSliderTMP;

  void UpdateUI(const GameViewModel& game);
};

class StatisticSkillListItem final : public Component {
 public:
  Ref<Text> title;
  Ref<Button> infoBtn;
  PlayTimeBar playTimeSliderTMP;

  void UpdateUI(const StatisticSkillViewModel& skill);

 private:
  void OnCreate() override;

  const catalog::Skill* skill_ = nullptr;
};

/// What one person played in a day, a week or a month: the plays and time, the skills and games by play time, and the
/// levels with a filter by outcome. It follows its date navigator; of loads that overlap, only the newest is shown.
class StatisticScreenController final : public PatientPage {
 public:
  enum class LevelStatus { None = 0, Succeeded = 1, Failed = 2, Canceled = 3 };
  static constexpr int MinListCount = 5;

  Ref<DateNavigationController> dateNavigationController;
  Ref<SceneObject> loadingContainer, errorContainer, listContainer;
  Ref<SceneObject> listSkills, listGames, listLevelPlayed;
  /// Optional, inside `listContainer`: the skills, games and levels, and in their place, while the period has no
  /// plays, a notice of what to do.
  Ref<SceneObject> periodDetails, noPlaysContainer;
  Ref<IconTextComponent> playedTime, playedCount, playedSuccess, playedFailed;
  Template experienceLevelPrefab, statisticSkillListItemPrefab, statisticGameListPrefab, noDataPlaceHolderPrefab;
  /// Optional: in the skills' list of a period whose plays trained no skill, in place of `noDataPlaceHolderPrefab`.
  Template noSkillsPlaceHolderPrefab;
  Ref<level::MultiToggleController> filterLevelPlayed;
  Ref<Button> btnShowAllSkills, btnShowAllGames;
  ScreenDataType dataType = ScreenDataType::User;

  void SetPatient(people::PatientPtr patient) override;
  void LoadData(DateTime dateTime);
  void UpdateUI();
  void ShowAllGames(bool showAll);
  void ShowAllSkills(bool showAll);
  void OnLevelPlayedFilterToggleValueChanged(const std::string& filterValue);
  std::vector<GameViewModel> GenerateGamesWithPlayedTime() const;
  std::vector<StatisticSkillViewModel> GenerateSkillsWithPlayedTime() const;
  const std::optional<people::AggregatedStatistics>& CurrentStatistics() const { return currentAggregatedStatistics_; }

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  Task<> Load(DateTime dateTime);
  void PopulateLevelsList();
  void UpdateSummaryStatistics();

  std::optional<people::AggregatedStatistics> currentAggregatedStatistics_;
  people::PatientPtr patient_;
  int loads_ = 0;  ///< A load that finds another number here has been overtaken.
};

}  // namespace orvessa::screens
