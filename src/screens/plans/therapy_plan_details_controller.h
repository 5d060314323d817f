#pragma once

#include "level/ui/settings/setting_controls.h"
#include "level/ui/settings/slider_value_controller.h"
#include "people/plans/training_plan.h"
#include "platform/scene/templates.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::screens {

/// A section of the plan editor that greys out while it does not apply.
class TherapyPlanSectionOptionalController final : public Component {
 public:
  Ref<CanvasGroup> canvasGroup;
  float activeOpacity = 1;
  float inactiveOpacity = 0.3f;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);

 private:
  bool interactable_ = true;
};

/// Creates a patient's therapy plan, or edits the active one, on a copy: skills and their priorities, the games that
/// train them with their parameters, the levels, the difficulty and the schedule. Saving makes the copy the patient's
/// new active plan.
class TherapyPlanDetailsController final : public Component {
 public:
  enum class PlacementFrequency { Off, On };
  enum class FocusLevelFrequency { Off, Occasional, Often };

  Ref<Button> backBtn, saveBtn, deleteBtn, skillsBtn, gamesBtn, activitiesBtn, difficultyInfoBtn;
  Ref<Text> screenTitle, skillsSummaryTmp, gamesSummaryTmp, activitiesSummaryTmp;
  Ref<SceneObject> skillsPlaceholder, gamesPlaceholder, activitiesPlaceholder, loadingSpinner;
  Ref<level::SliderValueController> minDifficultySlider, daysSlider, durationSlider;
  Ref<TherapyPlanSectionOptionalController> placementContainer, focusLevelContainer;
  Ref<level::MultiToggleController> placementToggle, focusLevelMultiToggle;
  Template skillsPickerPopupPrefab, gamesPickerPopupPrefab, activitiesPickerPopup;

  static int PlacementFrequencyToValue(PlacementFrequency frequency);
  static int FocusLevelFrequencyToValue(FocusLevelFrequency frequency);
  static std::string PlacementFrequencyLocalization(PlacementFrequency frequency);
  static std::string FocusLevelFrequencyLocalization(FocusLevelFrequency frequency);

  void LoadDateForPatient(people::PatientPtr patient, people::TrainingPlanPtr trainingPlan);
  void CloseScreen();
  bool IsNewPlan() const { return !plan_ || plan_->trainingPlanId.empty(); }
  bool IsActivePlan() const;
  bool PlanContentChanged() const { return planContentChanged_; }
  const people::TrainingPlanPtr& WorkingPlan() const { return plan_; }
  /// The input can be saved: a skill is chosen.
  bool IsValid() const;

  void OpenSkills();
  void OnSkillsSelectionCompleted(std::map<std::string, int> skills);
  void OpenGames();
  void OnGamesSelectionCompleted(std::map<std::string, people::TrainingPlanGameSpec> selectedGames);
  void OpenActivities();
  void OnActivitiesSelectionCompleted(std::map<std::string, people::TrainingPlanLevelSpec> levels);
  void OnSaveClicked();
  void OnDeleteClicked();
  void OnBackClicked();

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  void UpdateUI();
  void UpdateSkillsSummary();
  void UpdateGamesSummary();
  void UpdateActivitiesSummary();
  void UpdateAssessments();
  void UpdateFocusLevels();
  void UpdatePlanOnSkillChange(bool matchGamesToSkills);
  void MarkChanged() { planContentChanged_ = true; }
  Task<> StorePlan();
  Task<> ArchivePlan();

  people::PatientPtr patient_;
  people::TrainingPlanPtr originalPlan_;
  people::TrainingPlanPtr plan_;
  bool planContentChanged_ = false;
};

}  // namespace orvessa::screens
