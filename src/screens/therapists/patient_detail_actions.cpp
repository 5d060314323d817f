// The patient detail's actions: the referral code and id, the status, playing as the patient, and the therapy plan.

#include "app/access/app_access_manager.h"
#include "app/analytics/analytics_manager.h"
#include "app/dialogs/dialog_manager.h"
#include "app/dialogs/predefined_dialogs.h"
#include "catalog/localization/localization_manager.h"
#include "people/missions/user_mission_manager.h"
#include "people/patients/patient_data_manager.h"
#include "people/plans/training_plan_manager.h"
#include "platform/core/text_template.h"
#include "platform/device/device.h"
#include "screens/popups/loaders.h"
#include "screens/stack/app_screens_manager.h"
#include "screens/therapists/patient_detail_controller.h"
#include "screens/therapists/patient_list.h"
#include "screens/widgets/ready_text.h"
#include "util/clipboard_utils.h"

namespace orvessa::screens {
namespace {

using catalog::LocalizationManager;
using people::PatientDataManager;
using people::TrainingPlanManager;

constexpr float kToastSeconds = 6;

// References to scene objects may be unset, so these helpers skip a missing one and callers need
// no check of their own.
void Show(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
void Show(const Ref<Button>& button, bool shown) {
  if (button) button->Object().SetActive(shown);
}
// Leaves the button visible but not clickable, where Show takes it out of view.
void Enable(const Ref<Button>& button, bool enabled) {
  if (button) button->SetInteractable(enabled);
}
void Toast(std::string_view title, std::string_view text) {
  if (const auto stack = AppScreensManager::GetAppScreensManager()) stack->ShowToast(title, text, kToastSeconds);
}
void ShowLoader(bool shown) {
  const auto loader = LoaderScreenController::Instance();
  if (!loader) return;
  if (shown) {
    loader->ShowLoader();
  } else {
    loader->HideLoader();
  }
}

/// A dialog whose body names the patient, as ready text: a name is no localization key.
void AskAboutPatient(const people::PatientViewModel& patient, std::string_view titleKey, std::string_view bodyKey,
                     std::string confirmKey, std::function<void()> onConfirm) {
  // Title and body are looked up here because dialogTextAsKeys is off for them, while the button
  // labels are still handed over as keys.
  app::DialogManager::Open(
      {.title = LocalizationManager::GetLocalizedStringForKey(titleKey),
       .body = FillTemplate(LocalizationManager::GetLocalizedStringForKey(bodyKey), {patient.DisplayName()}),
       .positiveLabel = std::move(confirmKey),
       .negativeLabel = "dialog_button_cancel",
       .positiveAction = std::move(onConfirm),
       .dialogTextAsKeys = false,
       .useWarningPositiveLabelColor = true});
}

}  // namespace

void PatientDetailController::OnEnable() {
  app::AnalyticsManager::TrackScreenOpenEvent("patientDetail");
  // The screen may be enabled before it has a patient; DoSetup then starts the first fetch by way
  // of Reset and UpdateActionButtons.
  if (patient_) FetchTherapyPlanStatus();
  if (const auto patients = PatientDataManager::Instance()) {
    KeepWhileEnabled(patients->OnPatientDataChanged(
        [this](const std::vector<people::PatientData>& records) { OnPatientDataChanged(records); }));
  }
  // A session may end elsewhere too, such as on the home's banner.
  if (const auto patients = PatientDataManager::Instance()) {
    KeepWhileEnabled(patients->OnPlayingAsPatientChanged([this](const people::PatientPtr&) {
      if (patient_) UpdateUserPlayingAsButtons();
    }));
  }
  if (const auto plans = TrainingPlanManager::Instance()) {
    // Matched by reference id, so a plan that changed for another patient leaves the container
    // alone.
    KeepWhileEnabled(plans->OnTrainingPlansUpdated([this](const std::string& refId, const people::TrainingPlanPtr&) {
      if (patient_ && patient_->GetRefId() == refId) UpdateTherapyPlanContainer();
    }));
  }
}

void PatientDetailController::OnDisable() {
  app::AnalyticsManager::TrackScreenCloseEvent("patientDetail");
  // EnableEditMode keeps the device awake while editing, so leaving in the middle of an edit has
  // to give the system timeout back.
  Device::SetSleepTimeout(Device::kSystemSleepTimeout);
}

// Refreshes the action buttons and the plan status but not the input fields, so text being typed
// survives a change to the records.
void PatientDetailController::OnPatientDataChanged(const std::vector<people::PatientData>& patients) {
  if (!patient_ || isNewPatient_) return;
  const bool mine = std::ranges::any_of(
      patients, [&](const people::PatientData& record) { return record.refId == patient_->GetRefId(); });
  if (!mine) return;
  UpdateActionButtons();
}

// Works out which actions the status allows. A linked patient for whom IsUnlinkedOrActive() holds
// can be played as and deactivated; a linked one for whom it does not can only be activated. An
// existing patient without a link gets delete instead of the status buttons, and a new patient
// gets none of the four.
void PatientDetailController::UpdateActionButtons() {
  const bool existing = patient_ && !isNewPatient_;
  const bool linked = existing && patient_->IsLinked();
  const bool activeOrUnlinked = existing && patient_->IsUnlinkedOrActive();
  Show(playAsContainer, existing && activeOrUnlinked);
  Show(deleteBtnContainer, existing && !linked);
  Show(deactivateBtnContainer, linked && activeOrUnlinked);
  Show(activateBtnContainer, linked && !activeOrUnlinked);
  // The therapy plan container depends on the same status, so it is worked out again along with
  // the buttons.
  FetchTherapyPlanStatus();
}

void PatientDetailController::UpdateUserPlayingAsButtons() {
  const auto patients = PatientDataManager::Instance();
  // Compares pointers: the session must hold this very object, and a copy with equal values would
  // count as not playing.
  const bool playing = patients && patient_ && patients->PlayingAs() == patient_;
  Show(playAsBtn, !playing);
  Show(stopPlayingAsBtn, playing);
}

// The referral code and the id.

void PatientDetailController::OnReferralCodeClicked() {
  if (!patient_) return;
  if (!patient_->showReferralCode) {
    app::DialogManager::Open({.title = "patient_referral_create",
                              .body = "patient_referral_confirm_msg",
                              .positiveLabel = "dialog_button_confirm",
                              .negativeLabel = "dialog_button_cancel",
                              .positiveAction = [self = Ref(this)] {
                                // The dialog may be answered after this screen is gone, so the
                                // captured handle is tested before use.
                                if (self) self->GenerateAndShowReferralCode();
                              }});
    return;
  }
  util::ClipboardUtils::CopyToClipboard(patient_->referralCode);
  Toast("toast_title_copy", "toast_text_copy_referral_code");
  app::AnalyticsManager::TrackEvent("patient-referral-copy");
}

void PatientDetailController::GenerateAndShowReferralCode() {
  // Set before SaveEdit, because EditedPatient copies *patient_ and so carries the flag into the
  // update.
  patient_->showReferralCode = true;
  SaveEdit();
  Show(referralCodeGenerator, false);
  Show(referralCodeContainer, true);
  app::AnalyticsManager::TrackEvent("patient-referral-create");
}

void PatientDetailController::OnIDClicked() {
  if (!patient_) return;
  util::ClipboardUtils::CopyToClipboard(patient_->GetRefId());
  Toast("toast_title_copy", "toast_text_copy_id");
  app::AnalyticsManager::TrackEvent("patient-id-copy");
}

// The status.

void PatientDetailController::OnDeactivateClicked() {
  if (!patient_) return;
  AskAboutPatient(*patient_, "dialog_deactivate_patient_title", "dialog_deactivate_patient_text",
                  "app_patient_deactivate_btn_label", [self = Ref(this)] {
                    if (self) self->RemovePatient(true);
                  });
}

void PatientDetailController::OnDeleteClicked() {
  if (!patient_) return;
  AskAboutPatient(*patient_, "dialog_delete_patient_title", "dialog_delete_patient_text",
                  "app_patient_delete_btn_label", [self = Ref(this)] {
                    if (self) self->RemovePatient(false);
                  });
}

// Serves both deleting and deactivating, with the same Delete call for each. The argument picks
// the event, the log text and what happens on screen afterwards. Needs patient_ to be set, which
// both click handlers check before they ask.
Task<> PatientDetailController::RemovePatient(bool linked) {
  Show(loadingSpinner, true);
  try {
    co_await PatientDataManager::Instance()->Delete(*patient_);
    app::AnalyticsManager::TrackEvent(linked ? "patient-deactivate" : "patient-delete");
  } catch (const std::exception& error) {
    Log::Error("{}{}", linked ? "Failed to deactivate" : "Failed to delete", error.what());
  }
  // Placed after the catch, so the spinner goes away on failure as well.
  Show(loadingSpinner, false);
  // A linked patient stays on screen and gets the buttons for its present status, while an
  // unlinked one gives way to the list.
  if (linked) {
    UpdateActionButtons();
  } else {
    OnBackButtonPressed();
  }
}

Task<> PatientDetailController::OnActivateClicked() {
  if (!patient_) co_return;
  Show(loadingSpinner, true);
  try {
    co_await PatientDataManager::Instance()->Activate(*patient_);
    app::AnalyticsManager::TrackEvent("patient-activate");
  } catch (const std::exception& error) {
    Log::Error("Failed to activate{}", error.what());
  }
  Show(loadingSpinner, false);
  // Reads the status afresh, so the activate button gives way to deactivate only if the patient
  // really changed.
  UpdateActionButtons();
}

// Playing as the patient.

void PatientDetailController::StartSessionClicked() {
  if (!patient_) return;
  // An active plan needs a mission to play, so that path prepares one first; without such a plan
  // play starts at once.
  if (patient_->IsTrainingPlanActive()) {
    CreateUserMissionIfNeeded();
  } else {
    PlayAsPatient();
  }
  app::AnalyticsManager::TrackEvent("patient-start-session");
}

void PatientDetailController::PlayAsPatient() {
  // Repeats the test behind the play-as container, because this is also reached after an awaited
  // mission call, by which time the status may have changed.
  if (!patient_ || !patient_->IsUnlinkedOrActive()) return;
  PatientDataManager::Instance()->PlayAsPatient(patient_);
  if (uiController_) uiController_->ToHome();
  isNewPatient_ = false;
  UpdateUserPlayingAsButtons();
}

// Sees to it that the default plan has an open mission, then starts play. Both play buttons are
// disabled and the loader is up during the awaits, so a second press cannot start another
// preparation.
Task<> PatientDetailController::CreateUserMissionIfNeeded() {
  Enable(therapyPlanTestBtn, false);
  Enable(playAsBtn, false);
  ShowLoader(true);
  try {
    const people::TrainingPlanPtr plan = patient_->DefaultTraining();
    const auto missions = people::UserMissionManager::Instance();
    // Thrown instead of returning, so that the catch logs it and the lines after it enable the
    // buttons and hide the loader again.
    if (!plan || !missions) throw std::runtime_error("The patient's plan or missions are gone");
    const int open = co_await missions->HasActiveMissionsForPlan(patient_, plan->trainingPlanId);
    // A count of 0 creates a mission and announces it; with a count of 2 nothing is added and play
    // goes straight on.
    if (open == 0) {
      Log::Info("No active mission, a new mission will be created");
      co_await missions->CreatePatientMission(patient_->GetRefId(), plan->trainingPlanId);
      Toast("toast_title_training_plan_test", "toast_text_training_plan_test");
    }
    // Reached only when nothing above threw, so a failed preparation does not start play.
    PlayAsPatient();
  } catch (const std::exception&) {
    Log::Exception("PatientDetailController: Could not prepare the session");
  }
  Enable(therapyPlanTestBtn, true);
  Enable(playAsBtn, true);
  ShowLoader(false);
}

Task<> PatientDetailController::StopSessionClicked() {
  // A null patient ends the session. The call is awaited first because UpdateUserPlayingAsButtons
  // reads PlayingAs() to choose the button.
  co_await PatientDataManager::Instance()->PlayAsPatient(nullptr);
  UpdateUserPlayingAsButtons();
  app::AnalyticsManager::TrackEvent("patient-end-session");
}

// The therapy plan.

Task<> PatientDetailController::FetchTherapyPlanStatus() {
  const auto access = app::AppAccessManager::Instance();
  const auto stack = AppScreensManager::GetAppScreensManager(true);
  // The container needs the feature to be enabled, an existing patient that is unlinked or active,
  // and a details screen to open. If one of these is missing it is hidden and nothing is loaded.
  const bool shown = access && access->AppAccess().EnableTherapyPlan() && patient_ && !isNewPatient_ &&
                     patient_->IsUnlinkedOrActive() && stack && stack->therapyPlanDetailsScreen;
  Show(therapyPlanContainer, shown);
  if (!shown) co_return;
  // Fetches can overlap, since a status change or a switch of patient starts another. If fetch 1
  // is still waiting when a second one raises the counter to 2, it finds 1 != 2 on resuming and
  // leaves the loading sign and the button to fetch 2.
  const int fetch = ++fetches_;
  // Held locally, so the load keeps its own patient alive even if patient_ is replaced during the
  // await.
  const people::PatientPtr patient = patient_;
  Show(therapyPlanLoading, true);
  // Disabled until the plans are in, since a click passes DefaultTraining() on as it stands; a
  // failed load leaves it disabled.
  Enable(therapyPlanBtn, false);
  try {
    co_await TrainingPlanManager::Instance()->LoadTrainingPlansFor(patient);
    if (fetch != fetches_) co_return;
    Show(therapyPlanLoading, false);
    Enable(therapyPlanBtn, true);
    UpdateTherapyPlanContainer();
  } catch (const std::exception& error) {
    if (fetch != fetches_) co_return;
    Log::Error("Failed to load plan: {}", error.what());
    Show(therapyPlanLoading, false);
  }
}

// Reads the plan from the patient without loading anything, so it serves a finished fetch as well
// as a plan update reported by the manager.
void PatientDetailController::UpdateTherapyPlanContainer() {
  const people::TrainingPlanPtr plan = patient_ ? patient_->DefaultTraining() : nullptr;
  Show(activePlanPlaceHolderTmp, !plan);
  if (activePlanTmp) activePlanTmp->Object().SetActive(plan != nullptr);
  Show(therapyPlanUnassignBtn, plan != nullptr);
  Show(therapyPlanTestBtn, false);
  if (!plan) return;
  if (activePlanTmp) {
    ShowReadyText(*activePlanTmp,
                  FillTemplate(LocalizationManager::GetLocalizedStringForKey("therapy_plan_patient_plan_name"),
                               {patient_->DisplayName()}));
  }
  // A plan that arrives through OnTrainingPlansUpdated unlocks the button too, not just a
  // completed fetch.
  Enable(therapyPlanBtn, true);
}

void PatientDetailController::OnTherapyPlanClicked() {
  if (!patient_) return;
  app::AnalyticsManager::TrackEvent("patient-edit-therapy");
  if (const auto stack = AppScreensManager::GetAppScreensManager()) {
    // A patient without a plan is let through, and the plan then goes along as null.
    stack->OpenTherapyPlanDetails(patient_, patient_->DefaultTraining(), true);
  }
}

void PatientDetailController::OnTherapyPlanOverviewClicked() {
  if (!patient_) return;
  if (const auto stack = AppScreensManager::GetAppScreensManager()) stack->OpenTherapyPlan(patient_, true);
}

void PatientDetailController::OnTherapyPlanInfoClicked() {
  app::PredefinedDialogs::ShowInfoDialog("therapy_plan_active_plan", "therapy_plan_active_plan_info");
}

Task<> PatientDetailController::OnUnassignTherapyPlanClicked() {
  if (!patient_) co_return;
  // Hidden while the call runs, so it cannot be pressed twice; the refresh or the catch below
  // decides whether it comes back.
  Show(therapyPlanUnassignBtn, false);
  try {
    co_await TrainingPlanManager::Instance()->UnassignPlanForPatient(patient_);
    // Reloads the plans and lets UpdateTherapyPlanContainer set the buttons from the result. Load
    // failures are caught in there, so the catch below deals with a failed unassignment.
    co_await FetchTherapyPlanStatus();
  } catch (const std::exception& error) {
    // The plan still stands, so the way to end it stays.
    Log::Error("Failed to unassign plan{}", error.what());
    Show(therapyPlanUnassignBtn, true);
  }
}

void PatientDetailController::OnTestTherapyPlanClicked() {
  app::DialogManager::Open({.title = "therapy_plan_test_confirmation_dialog_title",
                            .body = "therapy_plan_test_confirmation_dialog_body",
                            .positiveLabel = "therapy_plan_test_confirmation_dialog_positive",
                            .negativeLabel = "therapy_plan_test_confirmation_dialog_negative",
                            .positiveAction = [self = Ref(this)] {
                              // The plan is looked up again on confirming, as it may have changed
                              // or gone while the dialog was open.
                              if (self && self->patient_ && self->patient_->DefaultTraining()) {
                                self->DoOnTestTherapyPlanClicked(self->patient_->DefaultTraining());
                              }
                            }});
}

// Creates a mission without counting open ones, unlike CreateUserMissionIfNeeded. The plan is
// taken by value, so the coroutine holds its own reference across the await.
Task<> PatientDetailController::DoOnTestTherapyPlanClicked(people::TrainingPlanPtr trainingPlan) {
  Enable(therapyPlanTestBtn, false);
  ShowLoader(true);
  try {
    co_await people::UserMissionManager::Instance()->CreatePatientMission(patient_->GetRefId(),
                                                                          trainingPlan->trainingPlanId);
    // Inside the try block, so play does not start when the mission could not be made.
    PlayAsPatient();
  } catch (const std::exception&) {
    Log::Exception("PatientDetailController: Could not make a test mission");
  }
  Enable(therapyPlanTestBtn, true);
  ShowLoader(false);
}

}  // namespace orvessa::screens
