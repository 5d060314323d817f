#pragma once

#include "people/patients/patient_view_model.h"
#include "platform/scene/templates.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/toggle.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::screens {

class MainScreenController;
class PatientDetailController;
class PatientListController;

/// The therapist's patients tab: the list, or one patient's detail in its place.
class PatientScreenUiController final : public Component {
 public:
  Ref<MainScreenController> mainScreenController;
  Ref<PatientListController> listController;
  Ref<PatientDetailController> detailController;

  void ShowListView();
  void ShowPatientDetail(people::PatientPtr patient);
  void ShowAddPatientDetail();
  void ToHome();

 private:
  void OnCreate() override;
  void OnEnable() override { ShowListView(); }
};

/// Every patient of the therapist with their status, filtered by status.
class PatientListController final : public Component {
 public:
  Ref<SceneObject> listContainer;
  Template patientEntryPrefab;
  Ref<Button> clickCollectorMask;  ///< Catches presses outside an open entry menu.
  Ref<Button> addPatientButton;
  Ref<Toggle> activeFilterToggle, unlinkedFilterToggle, inactiveFilterToggle;
  Ref<SceneObject> emptyListNotice;  ///< Shown while there is no patient; optional.

  void Init(Ref<PatientScreenUiController> patientScreenUiController) { uiController_ = patientScreenUiController; }
  void OnPatientSelected(const people::PatientPtr& patient);
  /// The action that a press outside the open menu runs; none hides the collector.
  void OnBackgroundClick(std::function<void()> action);
  void FilterPatients();
  void AddPatient();

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnEnable() override;
  void OnDisable() override;
  void BuildList(const people::PatientListViewModel& model);
  Routine ShowMigrationNotice();

  Ref<MainScreenController> mainScreen_;
  Ref<PatientScreenUiController> uiController_;
  std::function<void()> onBackgroundClick_;
  Subscription viewModelListener_;
};

/// One patient in the list, with a menu to change their status and a way to play as them.
class PatientListEntryController final : public Component {
 public:
  enum class Status { Unlinked, Active, Inactive };

  Ref<Button> selectButton;
  Ref<Text> nameField;
  Ref<Button> menuButton;
  Ref<Text> deactivateButtonText;
  Ref<Button> deactivateButton;
  Ref<SceneObject> statusPopup;
  Ref<Button> playAsButton;
  Ref<Text> statusField;
  Color unlinkedColor{0.1764706f, 0.4470588f, 0.8980392f};
  Color activeColor{0.0627451f, 0.1686275f, 0.3215686f};
  Color inactiveColor{0.509804f, 0.509804f, 0.509804f};

  void Setup(people::PatientPtr patientViewModel, Ref<PatientListController> listController,
             Ref<PatientScreenUiController> patientScreenUiController);
  const people::PatientPtr& GetPatientViewModel() const { return patient_; }
  void SetStatus(Status status);
  void OnSelectPatient();
  void ShowStatusPopup();
  void HideStatusPopup();
  Task<> DeactivatePatient();
  void PlayAsPatient();
  bool Interactable() const { return interactable_; }

 private:
  void OnCreate() override;
  Task<> DeleteOrDeactivate();

  people::PatientPtr patient_;
  Ref<PatientListController> listController_;
  Ref<PatientScreenUiController> uiController_;
  bool interactable_ = true;
};

}  // namespace orvessa::screens
