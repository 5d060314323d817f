#pragma once

#include "people/plans/training_plan.h"
#include "platform/scene/templates.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/toggle.h"
#include "platform/ui/graphics/text.h"
#include "screens/therapists/patient_form_fields.h"
#include "screens/therapists/patient_page.h"
#include "screens/widgets/tab_bar.h"

namespace orvessa::people {
struct PatientData;
}

namespace orvessa::screens {

class PatientScreenUiController;

/// One patient of the therapist, in place of the list: creates a new patient or shows and edits one, with the
/// referral code, the status, playing as the patient and the therapy plan. Further tabs show the patient's data.
class PatientDetailController final : public Component {
 public:
  // Buttons.
  Ref<Button> backBtn, editBtn, doneBtn, doneNewPatient, cancelBtn, copyReferralBtn, copyIdBtn;
  Ref<Button> deleteBtn, activateBtn, deactivateBtn, playAsBtn, stopPlayingAsBtn, diagnosisSelectorBtn;
  // The study of a research patient.
  Ref<SceneObject> studyCaseContainer;
  std::vector<Ref<SceneObject>> studyCaseGameObjectsToShow, studyCaseGameObjectsToHide;
  Ref<PatientListPickerComponent> studyIdPicker;
  Ref<PatientInputField> participantIdInputField;
  Ref<Toggle> studyPatientToggle;
  Ref<SceneObject> studyInfoContainerCreatePatient, studyInfoContainerEditPatient;
  // The form.
  Ref<PatientInputField> firstNameInputField, lastNameInputField, birthDateInputField;
  Ref<Text> screenTitle;
  Ref<SceneObject> infoHeader, patientIdContainer, referralCodeContainer, referralCodeGenerator, referralCodeAction;
  Ref<Text> patientId, referralCodeField;
  Ref<SceneObject> loadingSpinner, loadingNewPatientSpinner;
  Ref<SceneObject> deleteBtnContainer, activateBtnContainer, deactivateBtnContainer, playAsContainer;
  Ref<SceneObject> diagnosisPlaceHolder, diagnosisPlaceHolderNotSelected;
  Ref<Text> diagnosisSummaryTMP;
  Ref<PatientListPickerComponent> dominantHandPicker, genderPicker;
  // The therapy plan.
  Ref<Button> therapyPlanBtn, therapyPlanInfoBtn, therapyPlanOverviewBtn, therapyPlanAssignBtn, therapyPlanUnassignBtn,
      therapyPlanTestBtn;
  Ref<SceneObject> therapyPlanContainer, therapyPlanLoading;
  Ref<Text> activePlanTmp;
  Ref<SceneObject> activePlanPlaceHolderTmp;
  Template diagnosticPickerPopupPrefab;
  // Navigation: the first tab is the patient's details; every other one shows a page of the patient's data.
  Ref<TabBarController> tabsComponent;
  Ref<SceneObject> tabBar;
  std::vector<Ref<PatientPage>> pages;

  void Init(Ref<PatientScreenUiController> patientScreenUiController) { uiController_ = patientScreenUiController; }
  void SetupAddPatient();
  void Setup(people::PatientPtr patient);
  void Reset();
  void EnableEditMode(bool enable);
  void OnEditClicked();
  void OnCancelClicked();
  void OnDoneClicked() { SaveEdit(); }
  Task<> SaveEdit();
  void OnBackButtonPressed();

  void OnDiagnosisClicked();
  void OnDiagnosisSelectionDone(std::vector<std::string> diagnosisList);
  void UpdateDiagnosisSummary();
  void OnDominantHandSelected(const std::string& value);
  void OnGenderPicked(const std::string& gender);
  static std::string LocalizeDominantHand(people::DominantHand value);
  static std::string LocalizeGender(people::Gender value);

  bool IsCaseStudyAllowed() const;
  bool IsCaseStudyModeEnabled() const {
    return IsCaseStudyAllowed() && studyPatientToggle && studyPatientToggle->IsOn();
  }
  bool IsUserDataValid() const;
  bool IsStudyDataValid() const;
  const people::PatientPtr& Patient() const { return patient_; }
  bool IsNewPatient() const { return isNewPatient_; }

  // The actions.
  void OnReferralCodeClicked();
  void OnIDClicked();
  void OnDeactivateClicked();
  void OnDeleteClicked();
  Task<> OnActivateClicked();
  void StartSessionClicked();
  Task<> StopSessionClicked();
  void OnTherapyPlanClicked();
  void OnTherapyPlanInfoClicked();
  /// The patient's plans, the earlier ones too.
  void OnTherapyPlanOverviewClicked();
  Task<> OnUnassignTherapyPlanClicked();
  void OnTestTherapyPlanClicked();
  void UpdateActionButtons();
  void UpdateUserPlayingAsButtons();
  Task<> FetchTherapyPlanStatus();
  void UpdateTherapyPlanContainer();

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  void DoSetup(people::PatientPtr patient);
  void SetupStudyCaseComponentsIfNeeded();
  void OnEnableStudyMode(bool isStudyCaseEnabled);
  /// Tells the tour once a new patient's details may be saved.
  void ValidateOnBoardingData();
  void ShowSaveLoading(bool show);
  /// The form's values, on a copy of the patient: they reach the listed patient only once saved.
  people::PatientPtr EditedPatient();
  Task<> StorePatient();

  void GenerateAndShowReferralCode();
  void PlayAsPatient();
  Task<> CreateUserMissionIfNeeded();
  Task<> DoOnTestTherapyPlanClicked(people::TrainingPlanPtr trainingPlan);
  Task<> RemovePatient(bool linked);
  void OnPatientDataChanged(const std::vector<people::PatientData>& patients);
  void ShowTherapyPlanLoading(bool loading);

  people::PatientPtr patient_;
  std::vector<std::string> selectedDiagnosis_;
  Ref<PatientScreenUiController> uiController_;
  bool isNewPatient_ = false;
  bool inAddingNewPatient_ = false;
  int fetches_ = 0;  ///< A fetch that finds another number here has been overtaken.
  Subscription studyToggleListener_;
};

}  // namespace orvessa::screens
