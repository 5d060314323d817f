/*
 * Loads the aggregated play statistics of one period and spreads them over ranked game and skill
 * lists, a filterable list of played levels and summary counts. A date change, or a new patient
 * while the screen is active, starts a load; its answer is stored in
 * `currentAggregatedStatistics_`, from which all the fill methods read. Filling clears each list
 * before adding rows, since the row helpers only append. The show-all buttons later add the
 * remaining rows from the same stored answer.
 */
#include "screens/progress/statistic_screen_controller.h"

#include <algorithm>

#include "app/analytics/analytics_manager.h"
#include "app/dialogs/dialog_manager.h"
#include "catalog/catalog_manager.h"
#include "catalog/localization/localization_manager.h"
#include "catalog/metadata/metadata_service.h"
#include "people/statistics/user_statistics_manager.h"
#include "platform/core/log.h"
#include "screens/widgets/ready_text.h"
#include "util/scene/transform_extensions.h"

namespace orvessa::screens {
namespace {

using catalog::LocalizationManager;
namespace TransformExtensions = util::TransformExtensions;

constexpr std::string_view kScreenName = "statisticsDetail";

std::string Duration(double seconds) {
  return LocalizationManager::LocalizeDuration(static_cast<float>(seconds), false);
}

void Show(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetCount(const Ref<IconTextComponent>& widget, std::string_view text) {
  if (widget && widget->textTMP) ShowReadyText(*widget->textTMP, text);
}

/// Ranks the entries by play time, largest first, and adds rows for the first five, or for the rest with `showAll`.
/// Gives whether there are more than five.
template <class Model, class Item>
bool AddRankedRows(SceneObject& list, std::vector<Model> models, bool showAll, const Template& prefab) {
  // The first five rows and the rest come from separate calls that each sort afresh. A stable sort
  // keeps ties in the same order both times, so a tie across fifth place neither repeats nor drops
  // an entry.
  std::stable_sort(models.begin(), models.end(),
                   [](const Model& a, const Model& b) { return a.playTime > b.playTime; });
  // Each ratio is taken against the longest play time of the whole list, also for rows added
  // later: 600 and 300 seconds give 1 and 0.5. When nothing was played the ratio stays 0 instead
  // of dividing by zero.
  const double reference = models.empty() ? 0 : models.front().playTime;
  int k = 0;
  for (Model& model : models) {
    ++k;
    if (k > StatisticScreenController::MinListCount && !showAll) break;
    // The first five are expected to be in the list already. With seven entries, a call without
    // `showAll` adds ranks 1 to 5 and a call with it adds 6 and 7; both return true.
    if (k <= StatisticScreenController::MinListCount && showAll) continue;
    model.playTimeRatio = reference > 0 ? model.playTime / reference : 0;
    Instantiate(prefab, &list).Get<Item>().UpdateUI(model);
  }
  return static_cast<int>(models.size()) > StatisticScreenController::MinListCount;
}

// Walks the modes of every game, so it is kept for ids that the direct game lookup did not find.
bool IsGameMode(std::string_view id) {
  for (const catalog::GameExperience* game : catalog::CatalogManager::GetGameExperiences())
    for (const catalog::GameExperience* mode : game->GameExperienceModes())
      if (mode->id == id) return true;
  return false;
}

}  // namespace

void PlayTimeBar::Set(double ratio, std::string_view text) const {
  // The fill never drops below 0.4: a ratio of 0.1 is drawn as 0.4, while 0.75 is drawn as it is.
  // Short bars therefore don't compare by length.
  if (fill) fill->SetFillAmount(std::max(0.4f, static_cast<float>(ratio)));
  if (label) ShowReadyText(*label, text);
}

void StatisticGameListItem::UpdateUI(const GameViewModel& game) {
  if (title) ShowReadyText(*title, LocalizationManager::GetLocalizedStringForKey(game.game->gameExperienceTitle));
  playTimeSliderTMP.Set(game.playTimeRatio, "");
  if (durationTMP) ShowReadyText(*durationTMP, Duration(game.playTime));
}

void StatisticSkillListItem::OnCreate() {
  if (!infoBtn) return;
  Keep(infoBtn->onClick.Add([this] {
    // The skill is set by `UpdateUI`; a click before that does nothing.
    if (!skill_) return;
    app::DialogManager::Open({.title = skill_->info.title.ToString(),
                              .body = skill_->info.info.ToString(),
                              .positiveLabel = "dialog_button_ok",
                              .dialogTextAsKeys = false});
  }));
}

void StatisticSkillListItem::UpdateUI(const StatisticSkillViewModel& skill) {
  // Only the pointer is kept for the info dialog, so the skill's metadata has to outlive the row.
  skill_ = skill.skillMeta;
  if (title) ShowReadyText(*title, skill.skillMeta->info.title.ToString());
  playTimeSliderTMP.Set(skill.playTimeRatio, Duration(skill.playTime));
}

void StatisticScreenController::OnCreate() {
  if (dateNavigationController)
    Keep(dateNavigationController->OnDateChanged.Add([this](DateTime date) { LoadData(date); }));
  if (filterLevelPlayed) {
    // The second string of each pair is the value that `OnLevelPlayedFilterToggleValueChanged`
    // compares. "None" matches none of its cases and so lets every row through.
    filterLevelPlayed->UpdateToggles({{"statistic_level_all", "None"},
                                      {"statistic_level_completed", "Succeeded"},
                                      {"statistic_level_failed", "Failed"},
                                      {"statistic_level_stopped", "Canceled"}});
    // Set before the handler is added, so this first value does not run the filter.
    filterLevelPlayed->SetValue("None");
    Keep(filterLevelPlayed->OnToggleValueChangedEvent.Add(
        [this](const std::string& value) { OnLevelPlayedFilterToggleValueChanged(value); }));
  }
  if (btnShowAllGames)
    Keep(btnShowAllGames->onClick.Add([this] {
      // `ShowAllGames` switches the button on whenever there are more than five games, so hiding
      // it has to come afterwards. A second press would append the same rows again.
      ShowAllGames(true);
      btnShowAllGames->Object().SetActive(false);
    }));
  if (btnShowAllSkills)
    Keep(btnShowAllSkills->onClick.Add([this] {
      // The same order as for the games: add the rest, then hide the button.
      ShowAllSkills(true);
      btnShowAllSkills->Object().SetActive(false);
    }));
}

void StatisticScreenController::OnEnable() { app::AnalyticsManager::TrackScreenOpenEvent(kScreenName); }
void StatisticScreenController::OnDisable() { app::AnalyticsManager::TrackScreenCloseEvent(kScreenName); }

void StatisticScreenController::SetPatient(people::PatientPtr patient) {
  patient_ = std::move(patient);
  // On an inactive screen the patient is only remembered and nothing is loaded.
  if (Object().IsActive() && dateNavigationController) LoadData(dateNavigationController->GetCurrentDate());
}

void StatisticScreenController::LoadData(DateTime dateTime) { Load(dateTime); }

Task<> StatisticScreenController::Load(DateTime dateTime) {
  // Numbers this load so that it can tell after the wait whether a newer one has begun. If load 2
  // starts while load 1 waits, `loads_` is 2 and load 1 leaves without touching the data or the
  // containers.
  const int load = ++loads_;
  // Dropped up front, so a failed load leaves no figures of the earlier period behind.
  currentAggregatedStatistics_.reset();
  Show(loadingContainer, true);
  Show(listContainer, false);
  Show(errorContainer, false);
  const CalendarPeriod period =
      dateNavigationController ? dateNavigationController->DateInterval() : CalendarPeriod::Daily;
  const people::PatientPtr patient = dataType == ScreenDataType::Patient ? patient_ : nullptr;
  try {
    auto statistics = co_await people::UserStatisticsManager::GetAggregatedResultLevelLogs(
        PeriodKey(dateTime, period), std::string(PeriodName(period)), patient);
    // A later date or patient asked meanwhile: its answer is the one to show.
    if (load != loads_) co_return;
    currentAggregatedStatistics_ = std::move(statistics);
    // The lists are filled before their container is shown. An exception thrown here also ends in
    // the error container, with the list still hidden.
    UpdateUI();
    Show(listContainer, true);
    Show(loadingContainer, false);
  } catch (const std::exception& error) {
    // A late failure is ignored as well, or it would cover the newer load's state with an error.
    if (load != loads_) co_return;
    Log::Error("{}", error.what());
    Log::Error("Failed to load");
    Show(errorContainer, true);
    Show(loadingContainer, false);
  }
}

void StatisticScreenController::UpdateUI() {
  PopulateLevelsList();
  UpdateSummaryStatistics();
  const bool played = currentAggregatedStatistics_ && !currentAggregatedStatistics_->levelData.empty();
  Show(periodDetails, played);
  Show(noPlaysContainer, !played);
}

void StatisticScreenController::PopulateLevelsList() {
  const auto* statistics = currentAggregatedStatistics_ ? &*currentAggregatedStatistics_ : nullptr;
  const auto fillRanked = [&](const Ref<SceneObject>& list, bool hasEntries, const Ref<Button>& button,
                              const Template& placeholder, auto show) {
    if (!list) return;
    // Rows are appended, so the earlier period's have to go first; the child count below then
    // tells whether `show` added any.
    TransformExtensions::DeleteChildrenIncludingInactive(*list);
    if (hasEntries) show();
    // Entries that this app does not know leave the list as empty as none.
    if (list->ChildCount() == 0) {
      Instantiate(placeholder, list.Get());
      // Without entries `show` never runs, and the button would keep its state from the earlier
      // period.
      if (button) button->Object().SetActive(false);
    }
  };
  // Plays of levels that train no listed skill leave the skills empty: that is no period without plays.
  const bool played = statistics && !statistics->levelData.empty();
  const Template& noSkills = played && noSkillsPlaceHolderPrefab ? noSkillsPlaceHolderPrefab : noDataPlaceHolderPrefab;
  fillRanked(listSkills, statistics && !statistics->skills.empty(), btnShowAllSkills, noSkills,
             [&] { ShowAllSkills(false); });
  fillRanked(listGames, statistics && !statistics->games.empty(), btnShowAllGames, noDataPlaceHolderPrefab,
             [&] { ShowAllGames(false); });
  if (filterLevelPlayed) filterLevelPlayed->SetValue("None");

  if (!listLevelPlayed) return;
  // Rows hidden by the filter are inactive and have to be removed too.
  TransformExtensions::DeleteChildrenIncludingInactive(*listLevelPlayed);
  // The placeholder is always the first child, which the filter relies on. It is hidden once a
  // known level gets a row, and stays if every level is skipped.
  SceneObject& placeholder = Instantiate(noDataPlaceHolderPrefab, listLevelPlayed.Get());
  if (!statistics) return;
  for (const people::LevelDataViewModel& model : statistics->ToLevelDataViewModel()) {
    if (!FindCatalogLevel(model.levelId)) {
      Log::Warn("Level with id {} cannot be found, skipping", model.levelId);
      continue;
    }
    placeholder.SetActive(false);
    SceneObject& row = Instantiate(experienceLevelPrefab, listLevelPlayed.Get());
    row.Get<ExperienceLevelListItemController>().PopulateUI(model, model.IsCompleted(), patient_,
                                                            dateNavigationController);
  }
  // The last row closes the list without a line under it.
  const auto& rows = listLevelPlayed->Children();
  // The placeholder counts as one child, so a size above 1 means that there is at least one level
  // row.
  if (rows.size() > 1) rows.back()->Get<ExperienceLevelListItemController>().HideDivider();
}

std::vector<GameViewModel> StatisticScreenController::GenerateGamesWithPlayedTime() const {
  std::vector<GameViewModel> games;
  if (!currentAggregatedStatistics_) return games;
  for (const auto& [id, playtime] : currentAggregatedStatistics_->games) {
    const catalog::GameExperience* game = catalog::CatalogManager::GetGameExperienceById(id);
    if (!game) {
      // The backend counts each game's modes beside it; those are no rows of their own.
      if (!IsGameMode(id)) Log::Warn("Game with id {} cannot be found, skipping", id);
      continue;
    }
    games.push_back({.game = game, .playTime = playtime.PlaytimeTotal()});
  }
  return games;
}

std::vector<StatisticSkillViewModel> StatisticScreenController::GenerateSkillsWithPlayedTime() const {
  std::vector<StatisticSkillViewModel> skills;
  const auto metadata = catalog::MetadataService::Instance();
  // Without statistics or metadata the result is empty, and the list falls back to its
  // placeholder.
  if (!currentAggregatedStatistics_ || !metadata) return skills;
  for (const auto& [id, playtime] : currentAggregatedStatistics_->skills) {
    const catalog::Skill* skill = metadata->GetSkillById(id);
    if (!skill) {
      Log::Warn("Skill with id {} cannot be found, skipping", id);
      continue;
    }
    skills.push_back({.skillMeta = skill, .playTime = playtime.PlaytimeTotal()});
  }
  return skills;
}

void StatisticScreenController::ShowAllGames(bool showAll) {
  if (!listGames) return;
  // Appends to the list without clearing it: call it with false on an emptied list, then at most
  // once with true.
  const bool more = AddRankedRows<GameViewModel, StatisticGameListItem>(*listGames, GenerateGamesWithPlayedTime(),
                                                                        showAll, statisticGameListPrefab);
  if (btnShowAllGames) btnShowAllGames->Object().SetActive(more);
}

void StatisticScreenController::ShowAllSkills(bool showAll) {
  if (!listSkills) return;
  const bool more = AddRankedRows<StatisticSkillViewModel, StatisticSkillListItem>(
      *listSkills, GenerateSkillsWithPlayedTime(), showAll, statisticSkillListItemPrefab);
  if (btnShowAllSkills) btnShowAllSkills->Object().SetActive(more);
}

void StatisticScreenController::UpdateSummaryStatistics() {
  int total = 0, succeeded = 0, failed = 0;
  double seconds = 0;
  const bool any = currentAggregatedStatistics_ && !currentAggregatedStatistics_->levelData.empty();
  if (any) {
    for (const auto& [id, aggregates] : currentAggregatedStatistics_->levelData) {
      for (const people::LevelData& data : aggregates) {
        total += data.GetTotalGames();
        succeeded += data.GetSucceededGames();
        // Cancelled plays count as failed in the summary, though the level filter keeps them
        // apart: 6 succeeded, 3 failed and 1 cancelled show as 6 and 4.
        failed += data.GetFailedGames() + data.GetCanceledGames();
        seconds += data.GetTotalTime();
      }
    }
  }
  SetCount(playedCount, std::to_string(total));
  SetCount(playedSuccess, std::to_string(succeeded));
  SetCount(playedFailed, std::to_string(failed));
  SetCount(playedTime, any ? Duration(seconds) : "0");
}

void StatisticScreenController::OnLevelPlayedFilterToggleValueChanged(const std::string& filterValue) {
  // An empty list has no first child to use as the placeholder below.
  if (!listLevelPlayed || listLevelPlayed->ChildCount() == 0) return;
  const auto& children = listLevelPlayed->Children();
  bool anyShown = false;
  // Starts at 1 because child 0 is the placeholder, which is no level row.
  for (size_t i = 1; i < children.size(); ++i) {
    const people::LevelDataViewModel& model = children[i]->Get<ExperienceLevelListItemController>().LevelViewModel();
    const bool shown = filterValue == "Succeeded"  ? model.IsCompleted()
                       : filterValue == "Failed"   ? model.IsFailed()
                       : filterValue == "Canceled" ? model.IsCanceled()
                                                   : true;
    children[i]->SetActive(shown);
    anyShown |= shown;
  }
  // The placeholder returns when the filter leaves no row visible, and goes again as soon as one
  // matches.
  children.front()->SetActive(!anyShown);
}

}  // namespace orvessa::screens
