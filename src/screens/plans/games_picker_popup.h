#pragma once

#include <map>

#include "screens/plans/game_list_item.h"
#include "screens/therapists/picker_popup.h"

namespace orvessa::screens {

/// Chooses the games and modes of a plan, and the games' parameters. It works on copies: Cancel leaves the plan as
/// it was. Done needs one mode.
class GamesPickerPopup final : public PickerPopup {
 public:
  Ref<Button> resetSelectionBtn;
  Ref<SceneObject> gamesTransform;  ///< Holds one game row, the pattern of the others.
  std::function<void(std::map<std::string, people::TrainingPlanGameSpec>)> OnSelectionCompleted;

  void PopulateUI(const std::vector<catalog::GameExperience*>& games, const people::TrainingPlan& plan,
                  people::PatientPtr patientViewModel);
  const std::map<std::string, people::TrainingPlanGameSpec>& PlanGames() const { return planGames_; }

 private:
  void OnCreate() override;
  void OnDone() override;
  void OnGameModeSelected(const catalog::GameExperience& mode, bool selected);
  void OnPreferenceChanged(const catalog::GameExperience& game, const std::string& key, const std::string& value);
  void ResetSelection();
  void UpdateDoneState() { SetDoneInteractable(!selectedGameModes_.empty()); }

  people::TrainingPlan plan_;
  people::PatientPtr patient_;
  std::vector<const catalog::GameExperience*> selectedGameModes_;
  std::map<std::string, people::TrainingPlanGameSpec> planGames_;
  std::map<std::string, std::map<std::string, std::string>> gamePreferences_;
  int rowCount_ = 0;
};

}  // namespace orvessa::screens
