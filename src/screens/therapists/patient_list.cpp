/*
 * Switches the therapist's tab between the patient list and one patient's detail, and builds,
 * sorts and filters the list. The container gives itself to both views through Init; a press on an
 * entry goes from the entry to the list and on to the container, which fills the detail before
 * showing it. Each new view model rebuilds the list from nothing, so an entry lasts only until the
 * next one, and dialog or mask callbacks hold a Ref that they check. All entries share one
 * click-catching mask through the list's single background action.
 */
#include "screens/therapists/patient_list.h"

#include <algorithm>

#include "app/analytics/analytics_manager.h"
#include "app/crypto/crypto_manager.h"
#include "app/dialogs/dialog_manager.h"
#include "app/dialogs/predefined_dialogs.h"
#include "catalog/localization/localization_manager.h"
#include "people/patients/patient_data_manager.h"
#include "platform/core/strings.h"
#include "platform/core/text_template.h"
#include "platform/text/collation.h"
#include "screens/catalog/main_screen_controller.h"
#include "screens/popups/base_dialog_controller.h"
#include "screens/therapists/patient_detail_controller.h"
#include "screens/widgets/ready_text.h"

namespace orvessa::screens {
namespace {

using catalog::LocalizationManager;
using people::PatientDataManager;

constexpr float kMigrationDotSeconds = 0.5f;
// The notice goes from one dot to twelve and starts again, so at half a second a step one round
// takes six seconds.
constexpr int kMigrationDots = 12;

}  // namespace

// The container.

void PatientScreenUiController::OnCreate() {
  if (listController) listController->Init(this);
  if (detailController) detailController->Init(this);
}

// Runs on every enable of the container too, so the tab comes back to the list even if a detail
// was open when it was left.
void PatientScreenUiController::ShowListView() {
  if (detailController) detailController->Object().SetActive(false);
  if (listController) listController->Object().SetActive(true);
}

void PatientScreenUiController::ShowPatientDetail(people::PatientPtr patient) {
  if (!detailController) return;
  // The detail gets its patient before it is activated, so it does not appear with the values of
  // the one shown before.
  detailController->Setup(std::move(patient));
  if (listController) listController->Object().SetActive(false);
  detailController->Object().SetActive(true);
}

void PatientScreenUiController::ShowAddPatientDetail() {
  if (!detailController) return;
  detailController->SetupAddPatient();
  if (listController) listController->Object().SetActive(false);
  detailController->Object().SetActive(true);
}

void PatientScreenUiController::ToHome() {
  if (mainScreenController) mainScreenController->ToHome();
}

// The list.

void PatientListController::OnCreate() {
  if (addPatientButton) Keep(addPatientButton->onClick.Add([this] { AddPatient(); }));
  for (const Ref<Toggle>& filter : {activeFilterToggle, unlinkedFilterToggle, inactiveFilterToggle}) {
    if (filter) Keep(filter->onValueChanged.Add([this](bool) { FilterPatients(); }));
  }
  if (clickCollectorMask) {
    clickCollectorMask->Object().SetActive(false);
    Keep(clickCollectorMask->onClick.Add([this] {
      // The action is taken out of the member before it runs. An entry's action calls
      // OnBackgroundClick itself, which assigns to that member and would otherwise replace the
      // function while it is executing.
      if (const auto action = std::exchange(onBackgroundClick_, nullptr)) action();
      OnBackgroundClick(nullptr);
    }));
  }
}

void PatientListController::OnFirstFrame() {
  mainScreen_ = Scene::Find<MainScreenController>();
  if (const auto patients = PatientDataManager::Instance()) {
    viewModelListener_ =
        patients->OnViewModelChanged([this](const people::PatientListViewModel& model) { BuildList(model); });
  }
  // Without a crypto manager nothing is known about the keys, so the recovery hint appears only
  // when the manager exists and reports none.
  const auto crypto = app::CryptoManager::Instance();
  if (crypto && !crypto->HasKeys()) {
    app::PredefinedDialogs::ShowInfoDialog("info_dialog_howto_recover_data_title",
                                           "info_dialog_howto_recover_data_body");
  }
}

void PatientListController::OnEnable() {
  app::AnalyticsManager::TrackScreenOpenEvent("patientsList");
  const auto patients = PatientDataManager::Instance();
  if (patients && patients->MigrationInProgress()) StartRoutine(ShowMigrationNotice());
}

void PatientListController::OnDisable() { app::AnalyticsManager::TrackScreenCloseEvent("patientsList"); }

void PatientListController::BuildList(const people::PatientListViewModel& model) {
  if (!listContainer) return;
  // The pending action belongs to a menu of an entry that is about to be destroyed, so it is
  // dropped and the mask hidden first.
  OnBackgroundClick(nullptr);
  // The old entries have to be gone at once: the new ones go into the same container, and
  // FilterPatients walks its children at the end of this build.
  for (const Ref<SceneObject>& child : listContainer->Children()) child->DestroyNow();
  std::vector<people::PatientPtr> patients = model.Patients;
  // As readers of the app's language order names: "Émile" with the E's, not after "Zoe".
  const Collation collation(LocalizationManager::GetApplicationLanguageCode());
  // Each sort key is computed once and kept beside its patient, instead of again in every
  // comparison. The sort is stable, so patients with equal keys keep the model's order.
  std::vector<std::pair<std::string, people::PatientPtr>> keyed;
  for (people::PatientPtr& patient : patients) keyed.emplace_back(collation.SortKey(patient->DisplayName()), patient);
  std::ranges::stable_sort(keyed, {}, &std::pair<std::string, people::PatientPtr>::first);
  for (std::size_t i = 0; i < keyed.size(); ++i) patients[i] = std::move(keyed[i].second);
  for (const people::PatientPtr& patient : patients) {
    Instantiate(patientEntryPrefab, listContainer.Get())
        .Get<PatientListEntryController>()
        .Setup(patient, this, uiController_);
  }
  if (emptyListNotice) emptyListNotice->SetActive(patients.empty());
  // New entries know nothing of the toggles, so the current filter is applied again after each
  // rebuild.
  FilterPatients();
}

void PatientListController::OnPatientSelected(const people::PatientPtr& patient) {
  // The main screen is looked up on the first frame; until it is found, a press on an entry does
  // nothing.
  if (mainScreen_ && uiController_) uiController_->ShowPatientDetail(patient);
}

void PatientListController::OnBackgroundClick(std::function<void()> action) {
  onBackgroundClick_ = std::move(action);
  if (clickCollectorMask) clickCollectorMask->Object().SetActive(onBackgroundClick_ != nullptr);
}

void PatientListController::FilterPatients() {
  if (!listContainer) return;
  // A toggle that is not assigned counts as on, so a missing filter hides nobody.
  const bool active = !activeFilterToggle || activeFilterToggle->IsOn();
  const bool unlinked = !unlinkedFilterToggle || unlinkedFilterToggle->IsOn();
  const bool inactive = !inactiveFilterToggle || inactiveFilterToggle->IsOn();
  for (const Ref<SceneObject>& child : listContainer->Children()) {
    const auto entry = child->Find<PatientListEntryController>();
    if (!entry || !entry->GetPatientViewModel()) continue;
    const people::PatientViewModel& patient = *entry->GetPatientViewModel();
    bool shown = false;
    if (active && unlinked && inactive) {
      shown = true;
    } else if (!patient.IsLinked()) {
      // Unlinked patients are decided here, so the test below meets linked ones only and splits
      // them into active and inactive. With active off and the other two on, an unlinked and an
      // inactive patient are shown and a linked active one is hidden; with all three off nobody
      // is.
      shown = unlinked;
    } else {
      shown = (active && patient.IsUnlinkedOrActive()) || (inactive && !patient.IsUnlinkedOrActive());
    }
    child->SetActive(shown);
  }
}

void PatientListController::AddPatient() {
  if (addPatientButton) addPatientButton->SetInteractable(false);
  if (uiController_) uiController_->ShowAddPatientDetail();
  if (addPatientButton) addPatientButton->SetInteractable(true);
  app::AnalyticsManager::TrackAddPatientEvent();
}

// Polls the migration twice a second and closes the dialog once it has ended or the patient
// manager is gone. The OK button is disabled, so it cannot dismiss the notice early.
Routine PatientListController::ShowMigrationNotice() {
  const Ref<app::DialogView> dialog = app::DialogManager::Open(
      {.title = "migration_dialog_title", .body = "migration_dialog_text", .positiveLabel = "dialog_button_ok"});
  const Ref<BaseDialogController> view = dialog.As<BaseDialogController>();
  if (view) view->PositiveButton().SetInteractable(false);
  for (int n = 0;; ++n) {
    const auto patients = PatientDataManager::Instance();
    if (!patients || !patients->MigrationInProgress()) break;
    // For n = 0 this gives one dot, for n = 11 twelve, and for n = 12 one again; the added 1 keeps
    // the label from ever being empty.
    if (view) view->PositiveLabel().SetText(std::string(n % kMigrationDots + 1, '.'));
    co_await RealSeconds(kMigrationDotSeconds);
  }
  // The dialog may have gone by other means during the wait, so the Ref is tested again before
  // closing.
  if (dialog) app::DialogManager::CloseDialog(dialog);
}

// One entry.

void PatientListEntryController::OnCreate() {
  if (selectButton) Keep(selectButton->onClick.Add([this] { OnSelectPatient(); }));
  if (menuButton) Keep(menuButton->onClick.Add([this] { ShowStatusPopup(); }));
  if (deactivateButton) Keep(deactivateButton->onClick.Add([this] { DeactivatePatient(); }));
  if (playAsButton) Keep(playAsButton->onClick.Add([this] { PlayAsPatient(); }));
}

void PatientListEntryController::Setup(people::PatientPtr patientViewModel, Ref<PatientListController> listController,
                                       Ref<PatientScreenUiController> patientScreenUiController) {
  listController_ = listController;
  uiController_ = patientScreenUiController;
  if (statusPopup) statusPopup->SetActive(false);
  patient_ = std::move(patientViewModel);
  const bool linked = patient_->IsLinked();
  const bool activeOrUnlinked = patient_->IsUnlinkedOrActive();
  // One button has three meanings: delete for an unlinked patient, deactivate for a linked active
  // one and activate for a linked inactive one. DeactivatePatient makes the same distinction when
  // it is pressed, so the two must change together.
  if (deactivateButtonText) {
    LocalizationManager::LocalizeTMP(deactivateButtonText, !linked            ? "app_patient_delete_btn_label"
                                                           : activeOrUnlinked ? "app_patient_deactivate_btn_label"
                                                                              : "app_patient_activate_btn_label");
  }
  if (nameField) ShowReadyText(*nameField, patient_->DisplayName());
  // Leaves before the play button is touched, which therefore keeps the state it has in the
  // entry's template; only linked patients have it set by status.
  if (!linked) return SetStatus(Status::Unlinked);
  SetStatus(activeOrUnlinked ? Status::Active : Status::Inactive);
  if (playAsButton) playAsButton->SetInteractable(activeOrUnlinked);
}

void PatientListEntryController::SetStatus(Status status) {
  if (!statusField) return;
  switch (status) {
    case Status::Unlinked:
      LocalizationManager::LocalizeTMP(statusField, "app_patient_data_status_unlinked");
      statusField->color = unlinkedColor;
      break;
    case Status::Active:
      LocalizationManager::LocalizeTMP(statusField, "app_patient_data_status_active");
      statusField->color = activeColor;
      break;
    case Status::Inactive:
      LocalizationManager::LocalizeTMP(statusField, "app_patient_data_status_inactive");
      statusField->color = inactiveColor;
      break;
  }
}

void PatientListEntryController::OnSelectPatient() {
  if (interactable_ && listController_) listController_->OnPatientSelected(patient_);
}

void PatientListEntryController::ShowStatusPopup() {
  if (!interactable_ || !statusPopup) return;
  statusPopup->SetActive(true);
  if (listController_)
    listController_->OnBackgroundClick([self = Ref(this)] {
      if (self) self->HideStatusPopup();
    });
}

// Clears the list's background action as well, which hides the mask; otherwise the mask would stay
// up with no menu open.
void PatientListEntryController::HideStatusPopup() {
  if (listController_) listController_->OnBackgroundClick(nullptr);
  if (statusPopup) statusPopup->SetActive(false);
}

// Activating an inactive patient happens at once, while deleting or deactivating asks first and
// goes on in DeleteOrDeactivate.
Task<> PatientListEntryController::DeactivatePatient() {
  HideStatusPopup();
  if (!interactable_ || !patient_) co_return;
  if (!patient_->IsUnlinkedOrActive()) {
    try {
      co_await PatientDataManager::Instance()->Activate(*patient_);
    } catch (const std::exception&) {
      Log::Exception("Failed to activate");
    }
    co_return;
  }
  const bool linked = patient_->IsLinked();
  // The name is shown as it is: it is no key, and it may hold anything.
  const std::string body = FillTemplate(LocalizationManager::GetLocalizedStringForKey(
                                            linked ? "dialog_deactivate_patient_text" : "dialog_delete_patient_text"),
                                        {patient_->DisplayName()});
  // The body already holds the patient's name, so dialogTextAsKeys is off and the title has to be
  // localized here too. The two button labels are still passed as keys.
  app::DialogManager::Open(
      {.title = LocalizationManager::GetLocalizedStringForKey(linked ? "dialog_deactivate_patient_title"
                                                                     : "dialog_delete_patient_title"),
       .body = body,
       .positiveLabel = linked ? "app_patient_deactivate_btn_label" : "app_patient_delete_btn_label",
       .negativeLabel = "dialog_button_cancel",
       .positiveAction =
           [self = Ref(this)] {
             // The list may have been rebuilt while the dialog was open, and the entry destroyed
             // with it.
             if (self) self->DeleteOrDeactivate();
           },
       .dialogTextAsKeys = false,
       .useWarningPositiveLabelColor = true});
}

Task<> PatientListEntryController::DeleteOrDeactivate() {
  // While the request runs, selecting, the menu, playing and a second status change are all
  // refused. After success the entry stays locked; only a failure unlocks it.
  interactable_ = false;
  try {
    // The same call serves both cases; whether the patient is linked changes only the dialog's
    // texts and the log message here.
    co_await PatientDataManager::Instance()->Delete(*patient_);
  } catch (const std::exception&) {
    // The entry comes back, so that the therapist can try again.
    Log::Exception(patient_->IsLinked() ? "Failed to deactivate" : "Failed to delete");
    interactable_ = true;
  }
}

void PatientListEntryController::PlayAsPatient() {
  // The status is tested here as well as in Setup, so an inactive patient cannot be played even if
  // the button still accepts a press.
  if (!interactable_ || !patient_ || !patient_->IsUnlinkedOrActive()) return;
  PatientDataManager::Instance()->PlayAsPatient(patient_);
  if (uiController_) uiController_->ToHome();
}

}  // namespace orvessa::screens
