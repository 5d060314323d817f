/*
 * Runs the choice of a plan's games, modes and parameter values on copies and hands over the
 * result on Done. PopulateUI clones the plan and fills one row per allowed game. From then on the
 * rows' switches edit planGames_, while their parameter controls edit gamePreferences_, and OnDone
 * merges the two. selectedGameModes_ is kept in step with the switches and decides whether Done
 * can be pressed. PopulateUI has to come before a reset, which reads the cloned plan and
 * rowCount_.
 */
#include "screens/plans/games_picker_popup.h"

#include <algorithm>

#include "app/access/app_access_manager.h"
#include "app/analytics/analytics_manager.h"
#include "catalog/parameters/experience_configuration_controller.h"
#include "util/scene/transform_extensions.h"

namespace orvessa::screens {
namespace {

bool AllowedInPlans(const catalog::GameExperience* experience) {
  const auto access = app::AppAccessManager::Instance();
  return access && access->IsExperienceAllowedInTherapyPlan(experience);
}

}  // namespace

void GamesPickerPopup::OnCreate() {
  PickerPopup::OnCreate();
  if (resetSelectionBtn) Keep(resetSelectionBtn->onClick.Add([this] { ResetSelection(); }));
}

void GamesPickerPopup::PopulateUI(const std::vector<catalog::GameExperience*>& games, const people::TrainingPlan& plan,
                                  people::PatientPtr patientViewModel) {
  plan_ = plan.Clone();
  patient_ = std::move(patientViewModel);
  planGames_ = plan_.games;
  const std::vector<std::string> enabled = plan_.GetGameModesMatchingSkillSelection();
  rowCount_ = 0;
  if (gamesTransform) util::TransformExtensions::HideChildren(*gamesTransform);
  for (const catalog::GameExperience* game : games) {
    if (!AllowedInPlans(game) || !gamesTransform) continue;
    // A copy of the plan's settings: a change reaches the plan only through Done.
    const auto planned = plan_.games.find(game->id);
    if (planned != plan_.games.end()) {
      gamePreferences_[game->id] = planned->second.settings;
    } else {
      // A game that is new to the plan starts from the patient's stored values, leaving out keys
      // without one. This has to precede the row's update, which reads the preferences for its
      // controls.
      auto& stored = gamePreferences_[game->id];
      for (const auto& [key, value] :
           catalog::ExperienceConfigurationController::GetGameExperienceParameters(game->id, patient_->GetRefId())) {
        if (value) stored[key] = *value;
      }
    }
    const Ref<SceneObject> row =
        util::TransformExtensions::GetOrInstantiateChildAtPosition(*gamesTransform, rowCount_++);
    row->SetActive(true);
    row->Get<GameListItem>().UpdateUI(
        *game, [this](const catalog::GameExperience& mode, bool on) { OnGameModeSelected(mode, on); },
        [this](const catalog::GameExperience& g, const std::string& key, const std::string& value) {
          OnPreferenceChanged(g, key, value);
        },
        plan_, enabled, gamePreferences_[game->id], *patient_);
    for (const catalog::GameExperience* mode : game->GameExperienceModes()) {
      const bool chosen = plan_.ContainsGameMode(game->id, mode->id);
      // The row's update may have reported this mode through OnGameModeSelected already, so it is
      // added only if absent.
      if (chosen && std::ranges::find(selectedGameModes_, mode) == selectedGameModes_.end()) {
        selectedGameModes_.push_back(mode);
      }
    }
  }
  UpdateDoneState();
}

// Has to bear repeated reports, since a row also reports a mode whose switch did not move: adding
// checks for presence, and erasing an absent mode does nothing. Switching off a game's last mode
// keeps its entry and settings.
void GamesPickerPopup::OnGameModeSelected(const catalog::GameExperience& mode, bool selected) {
  const std::string gameId = mode.GetGameExperienceId();
  if (selected && AllowedInPlans(&mode)) {
    auto& spec = planGames_[gameId];
    if (spec.settings.empty()) spec.settings = gamePreferences_[gameId];
    if (std::ranges::find(spec.modes, mode.id) == spec.modes.end()) spec.modes.push_back(mode.id);
    if (std::ranges::find(selectedGameModes_, &mode) == selectedGameModes_.end()) selectedGameModes_.push_back(&mode);
  } else {
    if (const auto spec = planGames_.find(gameId); spec != planGames_.end()) std::erase(spec->second.modes, mode.id);
    std::erase(selectedGameModes_, &mode);
  }
  UpdateDoneState();
  app::AnalyticsManager::TrackEvent("patient-therapy-game-mode-toggled");
}

// Edits wait in gamePreferences_ until OnDone, which overwrites any settings that
// OnGameModeSelected copied earlier.
void GamesPickerPopup::OnPreferenceChanged(const catalog::GameExperience& game, const std::string& key,
                                           const std::string& value) {
  gamePreferences_[game.id][key] = value;
  app::AnalyticsManager::TrackEvent("patient-therapy-game-param-changed");
}

void GamesPickerPopup::ResetSelection() {
  const std::vector<std::string> enabled = plan_.GetGameModesMatchingSkillSelection();
  if (gamesTransform) {
    const std::vector<Ref<SceneObject>> rows = gamesTransform->Children();
    // Children past rowCount_ are not part of the current fill: with five children and a rowCount_
    // of 3, only rows 0 to 2 are updated. Their switches report back, so planGames_ follows.
    for (int i = 0; i < std::min(rowCount_, static_cast<int>(rows.size())); ++i) {
      rows[i]->Get<GameListItem>().UpdateSelection(enabled);
    }
  }
  app::AnalyticsManager::TrackEvent("patient-therapy-games-reset");
}

void GamesPickerPopup::OnDone() {
  // Each listed game has preferences and so gets an entry here, even with no mode chosen; the
  // receiver can meet empty mode lists.
  for (const auto& [gameId, settings] : gamePreferences_) planGames_[gameId].settings = settings;
  if (OnSelectionCompleted) OnSelectionCompleted(planGames_);
}

}  // namespace orvessa::screens
