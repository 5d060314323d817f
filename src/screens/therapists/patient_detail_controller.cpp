/*
 * Runs the patient detail screen as a form for a new or an existing patient. Setup and
 * SetupAddPatient both go through DoSetup, which takes the patient, fills the pickers and pages
 * and calls Reset to show the stored values. Typed and picked values stay in the widgets and in
 * selectedDiagnosis_ until SaveEdit; EditedPatient then gathers them into a copy, and StorePatient
 * writes that back to patient_ once the update has succeeded. The isNewPatient_ flag steers which
 * controls appear, so it must be right before DoSetup or Reset runs.
 */
#include "screens/therapists/patient_detail_controller.h"

#include "app/access/app_access_manager.h"
#include "app/analytics/analytics_manager.h"
#include "app/dialogs/dialog_manager.h"
#include "app/dialogs/predefined_dialogs.h"
#include "catalog/localization/localization_manager.h"
#include "catalog/metadata/metadata_service.h"
#include "people/patients/patient_data_manager.h"
#include "platform/core/enum_names.h"
#include "platform/core/strings.h"
#include "platform/device/device.h"
#include "screens/catalog/main_screen_controller.h"
#include "screens/onboarding/onboarding.h"
#include "screens/therapists/diagnostic_picker_popup.h"
#include "screens/therapists/patient_list.h"
#include "screens/widgets/ready_text.h"

namespace orvessa::screens {
namespace {

using catalog::LocalizationManager;
using people::DominantHand, people::Gender;
using people::PatientDataManager;

// A layout may leave controls out, so an unset reference is skipped in this and the following
// helpers.
void Show(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
void Show(const Ref<Button>& button, bool shown) {
  if (button) button->Object().SetActive(shown);
}
void Enable(const Ref<Button>& button, bool enabled) {
  if (button) button->SetInteractable(enabled);
}
void EnableField(const Ref<PatientInputField>& field, bool enabled) {
  if (field && field->inputField) field->inputField->SetInteractable(enabled);
}
// Puts a stored value into the field and drops what was remembered of earlier input, so the value
// does not count as an edit. The mark is updated last, once the text and the validator are both
// back at their start.
void ResetField(const Ref<PatientInputField>& field, std::string_view text) {
  if (!field) return;
  field->SetText(text);
  field->ForgetEdits();
  if (field->validator) field->validator->Reset();
  field->UpdateMarkValid();
}

}  // namespace

void PatientDetailController::OnCreate() {
  // Pairs each button with its action, so that one loop can subscribe those that the layout has.
  // Both done buttons share a handler.
  const std::vector<std::pair<Ref<Button>, std::function<void()>>> wiring{
      {backBtn, [this] { OnBackButtonPressed(); }},
      {copyReferralBtn, [this] { OnReferralCodeClicked(); }},
      {copyIdBtn, [this] { OnIDClicked(); }},
      {editBtn, [this] { OnEditClicked(); }},
      {doneBtn, [this] { OnDoneClicked(); }},
      {doneNewPatient, [this] { OnDoneClicked(); }},
      {cancelBtn, [this] { OnCancelClicked(); }},
      {deleteBtn, [this] { OnDeleteClicked(); }},
      {deactivateBtn, [this] { OnDeactivateClicked(); }},
      {activateBtn, [this] { OnActivateClicked(); }},
      {playAsBtn, [this] { StartSessionClicked(); }},
      {stopPlayingAsBtn, [this] { StopSessionClicked(); }},
      {therapyPlanBtn, [this] { OnTherapyPlanClicked(); }},
      {therapyPlanInfoBtn, [this] { OnTherapyPlanInfoClicked(); }},
      {therapyPlanOverviewBtn, [this] { OnTherapyPlanOverviewClicked(); }},
      {therapyPlanUnassignBtn, [this] { OnUnassignTherapyPlanClicked(); }},
      {therapyPlanTestBtn, [this] { OnTestTherapyPlanClicked(); }},
      {diagnosisSelectorBtn, [this] { OnDiagnosisClicked(); }}};
  for (const auto& [button, action] : wiring) {
    if (button) Keep(button->onClick.Add(action));
  }
  // Asks before the code is shown; afterwards the copy button copies it.
  if (const auto generator = referralCodeGenerator ? referralCodeGenerator->Find<Button>() : nullptr) {
    Keep(generator->onClick.Add([this] { OnReferralCodeClicked(); }));
  }
}

// Setting up.

void PatientDetailController::SetupAddPatient() {
  isNewPatient_ = true;
  inAddingNewPatient_ = false;
  DoSetup(std::make_shared<people::PatientViewModel>());
  Reset();
  // This and the lines below must follow Reset, which turns editing off, shows the header and
  // hides the done button for new patients; run earlier, they would be undone.
  EnableEditMode(true);
  Show(tabBar, false);
  Show(infoHeader, false);
  Show(loadingNewPatientSpinner, false);
  Show(doneNewPatient, true);
}

void PatientDetailController::Setup(people::PatientPtr patient) {
  isNewPatient_ = false;
  inAddingNewPatient_ = false;
  DoSetup(std::move(patient));
}

// Needs a patient that is not null, since its fields are read at once. Safe to call again for
// another patient because the pickers, pages and fields are all set anew.
void PatientDetailController::DoSetup(people::PatientPtr patient) {
  patient_ = std::move(patient);
  selectedDiagnosis_ = patient_->diagnosis;
  if (dominantHandPicker) {
    // Each entry pairs the enum's name with a localized label. EditedPatient turns the selected
    // name back with ParseEnum, so Left goes in under its enum name and comes out as
    // DominantHand::Left, whatever the language.
    std::vector<std::pair<std::string, std::string>> hands;
    for (const DominantHand hand : {DominantHand::Right, DominantHand::Left, DominantHand::None}) {
      hands.emplace_back(EnumName(hand), LocalizeDominantHand(hand));
    }
    dominantHandPicker->Setup(LocalizationManager::GetLocalizedStringForKey("patient_dominant_hand_picker_title"),
                              EnumName(patient_->dominantHand), std::move(hands),
                              [this](const std::string& value) { OnDominantHandSelected(value); });
  }
  if (genderPicker) {
    std::vector<std::pair<std::string, std::string>> genders;
    for (const Gender gender : {Gender::Male, Gender::Female, Gender::None}) {
      genders.emplace_back(EnumName(gender), LocalizeGender(gender));
    }
    genderPicker->Setup(LocalizationManager::GetLocalizedStringForKey("patient_gender_picker_title"),
                        EnumName(patient_->gender), std::move(genders),
                        [this](const std::string& value) { OnGenderPicked(value); });
  }
  // Every patient, so that no page shows the previous one's data; a new patient has none yet.
  for (const Ref<PatientPage>& page : pages) {
    if (page) page->SetPatient(isNewPatient_ ? nullptr : patient_);
  }
  if (tabsComponent) tabsComponent->OpenFirst();
  Reset();
  EnableEditMode(false);
  UpdateUserPlayingAsButtons();
  UpdateDiagnosisSummary();
  SetupStudyCaseComponentsIfNeeded();
}

std::string PatientDetailController::LocalizeDominantHand(DominantHand value) {
  switch (value) {
    case DominantHand::None:
      return LocalizationManager::GetLocalizedStringForKey("patient_dominant_hand_none");
    case DominantHand::Right:
      return LocalizationManager::GetLocalizedStringForKey("patient_dominant_hand_right");
    case DominantHand::Left:
      return LocalizationManager::GetLocalizedStringForKey("patient_dominant_hand_left");
  }
  // Reached only by a value outside the cases above, which is then shown by its enum name.
  return EnumName(value);
}

std::string PatientDetailController::LocalizeGender(Gender value) {
  switch (value) {
    case Gender::None:
      return LocalizationManager::GetLocalizedStringForKey("patient_gender_none");
    case Gender::Male:
      return LocalizationManager::GetLocalizedStringForKey("patient_gender_male");
    case Gender::Female:
      return LocalizationManager::GetLocalizedStringForKey("patient_gender_female");
    case Gender::NonBinary:
      return LocalizationManager::GetLocalizedStringForKey("patient_gender_non_binary");
  }
  return EnumName(value);
}

// Puts the controls back to what patient_ holds, during setup, on cancel and after a save. It ends
// with editing off, so a caller that wants the form open for input has to enable it afterwards.
void PatientDetailController::Reset() {
  // One tab leaves nothing to switch to, so the bar appears from two tabs on, and not for a new
  // patient.
  Show(tabBar, !isNewPatient_ && tabsComponent && tabsComponent->tabs.size() > 1);
  EnableEditMode(false);
  Show(loadingSpinner, false);
  Show(doneNewPatient, false);
  Show(loadingNewPatientSpinner, false);
  Show(infoHeader, true);

  const std::string name = patient_->DisplayName();
  if (screenTitle) {
    // The fallback heading is a localization key, whereas a name is ready text and must not be
    // looked up.
    if (name.empty()) {
      LocalizationManager::LocalizeTMP(screenTitle, "app_patient_data_new_patient");
    } else {
      ShowReadyText(*screenTitle, name);
    }
  }
  ResetField(firstNameInputField, patient_->firstName);
  ResetField(lastNameInputField, patient_->lastName);
  SetupStudyCaseComponentsIfNeeded();
  ResetField(birthDateInputField, patient_->GetYearOfBirth());

  // What an edit that was cancelled changed comes back as well.
  selectedDiagnosis_ = patient_->diagnosis;
  if (dominantHandPicker) {
    dominantHandPicker->SetSelectedValue(EnumName(patient_->dominantHand));
    dominantHandPicker->UpdateSummary();
  }
  if (genderPicker) {
    genderPicker->SetSelectedValue(EnumName(patient_->gender));
    genderPicker->UpdateSummary();
  }
  // Relies on EnableEditMode(false) above, as the choice of placeholder depends on whether the
  // selector is interactable.
  UpdateDiagnosisSummary();

  // A linked patient shows its id and no referral code. An unlinked one shows the code with its
  // action, or the generator while showReferralCode is off; for a new patient the code's container
  // stays hidden.
  if (patient_->IsLinked()) {
    if (patientId) ShowReadyText(*patientId, patient_->refId);
    Show(referralCodeContainer, false);
    Show(patientIdContainer, true);
  } else {
    if (referralCodeField) ShowReadyText(*referralCodeField, patient_->referralCode);
    Show(referralCodeContainer, !isNewPatient_);
    Show(referralCodeAction, patient_->showReferralCode);
    if (referralCodeField) referralCodeField->Object().SetActive(patient_->showReferralCode);
    Show(referralCodeGenerator, !patient_->showReferralCode);
    Show(patientIdContainer, false);
  }
  UpdateActionButtons();
}

void PatientDetailController::EnableEditMode(bool enable) {
  // These two belong to editing an existing patient. A new one has a done button of its own, which
  // SetupAddPatient shows.
  Show(doneBtn, enable && !isNewPatient_);
  Show(editBtn, !enable);
  Show(cancelBtn, enable && !isNewPatient_);
  for (const Ref<PatientInputField>& field : {firstNameInputField, lastNameInputField, birthDateInputField}) {
    EnableField(field, enable);
  }
  Enable(diagnosisSelectorBtn, enable);
  // Judged by the text on screen, so the summary has to be current by now. At most one of the two
  // placeholders is shown, depending on the mode.
  const bool empty = !diagnosisSummaryTMP || diagnosisSummaryTMP->GetText().empty();
  Show(diagnosisPlaceHolder, enable && empty);
  Show(diagnosisPlaceHolderNotSelected, !enable && empty);
  if (dominantHandPicker) dominantHandPicker->EnableInteractableMode(enable);
  if (genderPicker) genderPicker->EnableInteractableMode(enable);
  if (IsCaseStudyAllowed()) {
    // The study and the participant id can be entered only while creating a patient; for an
    // existing one they stay locked even in edit mode.
    if (studyIdPicker) studyIdPicker->EnableInteractableMode(enable && isNewPatient_);
    EnableField(participantIdInputField, enable && isNewPatient_);
  }
  // Keeps the device from sleeping in the middle of filling in the form.
  Device::SetSleepTimeout(enable ? Device::kNeverSleep : Device::kSystemSleepTimeout);
}

void PatientDetailController::OnEditClicked() {
  EnableEditMode(true);
  app::AnalyticsManager::TrackEvent("patient-edit");
}

void PatientDetailController::OnCancelClicked() {
  // A new patient has no stored values to go back to, so cancelling leaves the screen.
  if (isNewPatient_) return OnBackButtonPressed();
  Reset();
  EnableEditMode(false);
}

void PatientDetailController::OnBackButtonPressed() {
  // Cleared on leaving, so OnFrame stops checking the form for a new patient.
  isNewPatient_ = false;
  if (uiController_) uiController_->ShowListView();
}

// Validity.

bool PatientDetailController::IsUserDataValid() const {
  // Stops at the first invalid field: with both names wrong, this call checks just the first name.
  // A field missing from the layout counts as valid.
  for (const Ref<PatientInputField>& field : {firstNameInputField, lastNameInputField, birthDateInputField}) {
    if (field && !field->UpdateMarkValid()) return false;
  }
  return true;
}

// A study has to be selected, so a missing picker fails the check, while a missing participant
// field is let pass.
bool PatientDetailController::IsStudyDataValid() const {
  return studyIdPicker && !studyIdPicker->GetSelectedValue().empty() &&
         (!participantIdInputField || participantIdInputField->UpdateMarkValid());
}

// Takes both the right to create study patients and at least one study to choose from.
bool PatientDetailController::IsCaseStudyAllowed() const {
  const auto access = app::AppAccessManager::Instance();
  return access && access->AppAccess().CanCreateStudyPatients() && !access->AppAccess().studies.empty();
}

void PatientDetailController::OnFrame() {
  // Checks the form for a new patient continually, so the done button follows the input without
  // listening to each field. It pauses during a save, when SaveEdit has disabled that button and a
  // check would enable it again.
  if (!isNewPatient_ || inAddingNewPatient_ || !doneNewPatient) return;
  bool valid = IsUserDataValid();
  if (valid && IsCaseStudyModeEnabled()) valid = IsStudyDataValid();
  doneNewPatient->SetInteractable(valid);
  ValidateOnBoardingData();
}

void PatientDetailController::ValidateOnBoardingData() {
  const bool chosen = !selectedDiagnosis_.empty();
  // Takes the button's state, set just before by OnFrame, as the sign of valid data. A diagnosis
  // is asked for on top of that, although the button does not depend on one.
  if (isNewPatient_ && doneNewPatient && doneNewPatient->IsInteractable() && chosen &&
      !OnBoardingManager::IsUseCaseCompleted(UseCase::PatientsFillDetails)) {
    OnBoardingManager::MarkUseCaseAsCompleted(UseCase::PatientsFillDetails);
  }
}

// Diagnoses, hand and gender.

void PatientDetailController::OnDiagnosisClicked() {
  // Over the whole main screen, its tabs too.
  const Ref<MainScreenController> main = Scene::Find<MainScreenController>();
  // Without a main screen the popup is attached to this screen instead.
  auto& picker =
      Instantiate(diagnosticPickerPopupPrefab, main ? &main->Object() : &Object()).Get<DiagnosticPickerPopup>();
  // Gets the unsaved selection, so opening the picker again shows the ticks of the current edit
  // and not those stored with the patient.
  picker.PopulateUI(selectedDiagnosis_);
  // The popup can hang on the main screen and outlast this one, so the handle is tested.
  picker.OnSelectionCompleted = [self = Ref(this)](std::vector<std::string> diagnoses) {
    if (self) self->OnDiagnosisSelectionDone(std::move(diagnoses));
  };
}

void PatientDetailController::OnDiagnosisSelectionDone(std::vector<std::string> diagnosisList) {
  selectedDiagnosis_ = std::move(diagnosisList);
  UpdateDiagnosisSummary();
  app::AnalyticsManager::TrackEventWithValue("patient-diagnostics-selected",
                                             static_cast<std::int64_t>(selectedDiagnosis_.size()));
}

// Lists the selected diagnoses by title in the order of selection. If a is known under the title
// Stroke and b is unknown, the summary reads "Stroke, b".
void PatientDetailController::UpdateDiagnosisSummary() {
  std::vector<std::string> titles;
  const auto metadata = catalog::MetadataService::Instance();
  for (const std::string& id : selectedDiagnosis_) {
    const catalog::Diagnosis* diagnosis = metadata ? metadata->GetDiagnosisById(id) : nullptr;
    // One that the database no longer knows is still stored, so it is named by its id.
    titles.push_back(diagnosis ? diagnosis->info.title.ToString() : id);
  }
  if (diagnosisSummaryTMP) ShowReadyText(*diagnosisSummaryTMP, Join(titles, ", "));
  // EnableEditMode switches the selector along with the fields, so its state tells whether the
  // form is being edited.
  const bool editing = diagnosisSelectorBtn && diagnosisSelectorBtn->IsInteractable();
  Show(diagnosisPlaceHolder, editing && titles.empty());
  Show(diagnosisPlaceHolderNotSelected, !editing && titles.empty());
}

// The choice stays in the picker until EditedPatient reads it, so there is nothing to store here.
void PatientDetailController::OnDominantHandSelected(const std::string&) {
  app::AnalyticsManager::TrackEvent("patient-dominant-hand-selected");
}

void PatientDetailController::OnGenderPicked(const std::string& gender) {
  const auto value = ParseEnum<Gender>(gender);
  // An empty result of ParseEnum equals neither value, so the dereference below is reached only
  // with a parsed gender.
  if (value == Gender::NonBinary || value == Gender::None) {
    app::PredefinedDialogs::ShowInfoDialog(LocalizeGender(*value), "patient_gender_device_vo_settings", nullptr,
                                           "dialog_button_ok", false);
  }
  app::AnalyticsManager::TrackEvent("patient-gender-selected");
}

// The study.

void PatientDetailController::SetupStudyCaseComponentsIfNeeded() {
  // An existing patient shows this block only when in a study; a new one also shows it when case
  // studies are allowed.
  const bool shown = patient_->IsInStudy() || (IsCaseStudyAllowed() && isNewPatient_);
  Show(studyCaseContainer, shown);
  // Set silently, as the listener added by an earlier setup would otherwise react to the change.
  if (studyPatientToggle) studyPatientToggle->SetOnSilently(false);
  for (const Ref<SceneObject>& object : studyCaseGameObjectsToShow) Show(object, shown && isNewPatient_);
  for (const Ref<SceneObject>& object : studyCaseGameObjectsToHide) Show(object, !shown);
  if (!shown) return;
  // Overrides the visibility set just above: a new patient starts with the study parts off,
  // matching the cleared toggle, and an existing study patient has them on.
  OnEnableStudyMode(!isNewPatient_);
  Show(studyInfoContainerCreatePatient, isNewPatient_);
  Show(studyInfoContainerEditPatient, !isNewPatient_);
  if (isNewPatient_) {
    // Setup runs many times on the same screen, so the listener is added once; a second one would
    // handle each toggle twice.
    if (studyPatientToggle && !studyToggleListener_) {
      studyToggleListener_ = studyPatientToggle->onValueChanged.Add([this](bool on) { OnEnableStudyMode(on); });
    }
    if (studyIdPicker) {
      std::vector<std::pair<std::string, std::string>> studies;
      for (const auto& study : app::AppAccessManager::Instance()->AppAccess().studies) {
        // The id serves both as the value and as the label.
        studies.emplace_back(study.id, study.id);
      }
      studyIdPicker->Setup("Select study", "", std::move(studies), nullptr);
    }
    if (participantIdInputField) participantIdInputField->SetText("");
    return;
  }
  if (studyIdPicker) {
    studyIdPicker->SetSelectedValue(patient_->studyId);
    studyIdPicker->UpdateSummary();
  }
  if (participantIdInputField) participantIdInputField->SetText(patient_->subjectId);
}

// Swaps two opposite groups of objects: what one mode shows, the other hides. Called by the toggle
// and directly during setup.
void PatientDetailController::OnEnableStudyMode(bool isStudyCaseEnabled) {
  for (const Ref<SceneObject>& object : studyCaseGameObjectsToShow) Show(object, isStudyCaseEnabled);
  for (const Ref<SceneObject>& object : studyCaseGameObjectsToHide) Show(object, !isStudyCaseEnabled);
  app::AnalyticsManager::TrackEventWithValue("patient-study-case-enabled", isStudyCaseEnabled);
}

// Saving.

void PatientDetailController::ShowSaveLoading(bool show) { Show(loadingSpinner, show); }

Task<> PatientDetailController::SaveEdit() {
  // Validates each field before the check below, which stops at the first bad one and would leave
  // the later ones untouched.
  for (const Ref<PatientInputField>& field : {firstNameInputField, lastNameInputField, birthDateInputField}) {
    if (field) field->Validate();
  }
  if (!IsUserDataValid()) co_return;
  ShowSaveLoading(true);
  Show(doneBtn, false);
  if (isNewPatient_) {
    Enable(doneNewPatient, false);
    // Holds OnFrame off until StorePatient has finished, in success or failure.
    inAddingNewPatient_ = true;
  }
  // StorePatient catches the update's exceptions itself, so the spinner is cleared after a failed
  // save too.
  co_await StorePatient();
  ShowSaveLoading(false);
}

// Builds the update in a copy, so patient_ keeps its old values if the save fails. What has no
// control on this screen, such as the referral code, comes along from the original.
people::PatientPtr PatientDetailController::EditedPatient() {
  auto edited = std::make_shared<people::PatientViewModel>(*patient_);
  if (IsCaseStudyModeEnabled() && isNewPatient_) {
    edited->subjectId = participantIdInputField ? participantIdInputField->Text() : "";
    edited->studyId = studyIdPicker ? studyIdPicker->GetSelectedValue() : "";
    // A new study patient is named by its study data: participant 12 in study S gets the first
    // name 12 and the last name S. The fields are filled first because the names are read from
    // them just below.
    if (firstNameInputField) firstNameInputField->SetText(edited->subjectId);
    if (lastNameInputField) lastNameInputField->SetText(edited->studyId);
  }
  if (firstNameInputField) edited->firstName = std::string(Trim(firstNameInputField->Text()));
  if (lastNameInputField) edited->lastName = std::string(Trim(lastNameInputField->Text()));
  if (birthDateInputField && birthDateInputField->validator) {
    // The date comes from the validator's parsed result and not from the text. With another kind
    // of validator the copied date stands.
    if (const auto years = birthDateInputField->validator.As<util::TMPDateFormatValidator>()) {
      edited->birthdate = years->ParsedDate();
    }
  }
  edited->diagnosis = selectedDiagnosis_;
  if (dominantHandPicker) {
    // A selection that names no known hand becomes None; the gender below is treated alike.
    edited->dominantHand = ParseEnum<DominantHand>(dominantHandPicker->GetSelectedValue()).value_or(DominantHand::None);
  }
  if (genderPicker) edited->gender = ParseEnum<Gender>(genderPicker->GetSelectedValue()).value_or(Gender::None);
  return edited;
}

// Sends the edited copy and takes it over only after the update succeeded. The values are assigned
// into the object behind patient_ and the pointer is kept, so the pages and the comparison in
// UpdateUserPlayingAsButtons go on working with the same patient.
Task<> PatientDetailController::StorePatient() {
  const people::PatientPtr edited = EditedPatient();
  Show(loadingNewPatientSpinner, isNewPatient_);
  try {
    co_await PatientDataManager::Instance()->UpdatePatient(edited);
    // Only now does the listed patient take the new values.
    *patient_ = *edited;
    if (isNewPatient_) patient_->refId = patient_->GetRefId();
    // Cleared before Reset, which would otherwise lay the screen out for a new patient, without
    // the tab bar or the referral code.
    isNewPatient_ = false;
    inAddingNewPatient_ = false;
    Show(loadingNewPatientSpinner, false);
    Reset();
    EnableEditMode(false);
    app::AnalyticsManager::TrackEvent("patient-save");
  } catch (const std::exception& error) {
    // Needed on this path as well, or OnFrame would go on skipping the form.
    inAddingNewPatient_ = false;
    Show(loadingNewPatientSpinner, false);
    app::AnalyticsManager::TrackEvent("patient-save-failed");
    Log::Error(" Failed to create patient with error:{}", error.what());
    // The screen returns to the list from the dialog's callback, so the form stays in place until
    // then.
    app::PredefinedDialogs::ShowOtherErrorDialog([self = Ref(this)] {
      if (self) self->OnBackButtonPressed();
    });
  }
}

}  // namespace orvessa::screens
