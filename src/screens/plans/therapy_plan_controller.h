#pragma once

#include <vector>

#include "people/plans/training_plan.h"
#include "platform/scene/templates.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::people {
struct PatientData;
}

namespace orvessa::screens {

/// One patient's therapy plans: the active one as a row that opens its editor, a new plan, ending the active one,
/// and starting a new plan from an earlier one.
class TherapyPlanController final : public Component {
 public:
  Ref<Button> backBtn, newPlanBtn, activePlanLayoutBtn, assignBtn, unassignBtn, earlierPlansBtn;
  Ref<Text> screenTitle, activePlanTmp;
  Ref<SceneObject> activePlanPlaceHolderTmp, plans;
  Template planListItemPrefab, plansPickerPopup;

  void LoadDateForPatient(people::PatientPtr patient);
  void OnBackButtonPressed();
  bool IsThereActivePlan() const { return activePlan_ != nullptr; }
  const people::PatientPtr& Patient() const { return patient_; }
  /// The patient's archived plans as last read.
  const std::vector<people::TrainingPlanPtr>& EarlierPlans() const { return earlierPlans_; }

  Task<> OnUnassignClicked();
  /// Reads the patient's plans again and shows them.
  Task<> LoadPlans();
  /// The earlier plans to choose one from; the choice opens the editor on a new plan with its content.
  void OpenEarlierPlans();

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  void UpdateUI();
  void OnPatientDataChanged(const std::vector<people::PatientData>& patients);
  void OpenEditor(people::TrainingPlanPtr plan) const;

  people::PatientPtr patient_;
  people::TrainingPlanPtr activePlan_;
  std::vector<people::TrainingPlanPtr> earlierPlans_;
  int loads_ = 0;  ///< A load that finds another number here has been overtaken.
};

}  // namespace orvessa::screens
