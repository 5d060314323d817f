/*
 * Marks wrong texts in the patient form and lets one value be picked from a list. A text field
 * remembers whether it has been touched and shows its mark only when it is both touched and
 * invalid. The picker keeps the stored value apart from the text shown for it: a choice returns
 * from the popup to OnSelectionCompleted, which stores it and redraws the summary.
 */
#include "screens/therapists/patient_form_fields.h"

#include <algorithm>

#include "catalog/localization/localization_manager.h"
#include "screens/stack/app_screens_manager.h"
#include "screens/widgets/ready_text.h"

namespace orvessa::screens {

void PatientInputField::OnCreate() {
  if (inputField) Keep(inputField->onValueChanged.Add([this](const std::string&) { edited_ = true; }));
}

bool PatientInputField::UpdateMarkValid() {
  if (!Object().IsActive()) return true;
  const bool valid = !validator || validator->IsValid();
  const bool marked = !valid && edited_;
  if (inputField && inputField->label) inputField->label->color = marked ? errorColor : baseColor;
  if (errorHint) errorHint->SetActive(marked);
  return valid;
}

bool PatientInputField::Validate() {
  if (validator) validator->UpdateValidity();
  // Must come before UpdateMarkValid, which would otherwise return false for an untouched field
  // without colouring it.
  edited_ = true;
  return UpdateMarkValid();
}

void PatientListPickerComponent::OnCreate() {
  if (listBtn) Keep(listBtn->onClick.Add([this] { OpenPicker(); }));
}

void PatientListPickerComponent::Setup(std::string title, std::string selectedValue,
                                       std::vector<std::pair<std::string, std::string>> values,
                                       std::function<void(const std::string&)> onValueSelected) {
  title_ = std::move(title);
  selectedValue_ = std::move(selectedValue);
  pickerValues_ = std::move(values);
  onSelectionCallback = std::move(onValueSelected);
  UpdateSummary();
}

void PatientListPickerComponent::OpenPicker() {
  const auto stack = AppScreensManager::GetAppScreensManager();
  if (!stack) return;
  stack->OpenGeneralPickerPopup(title_, pickerValues_, selectedValue_, [self = Ref(this)](const std::string& value) {
    if (self) self->OnSelectionCompleted(value);
  });
}

void PatientListPickerComponent::OnSelectionCompleted(const std::string& newValue) {
  selectedValue_ = newValue;
  UpdateSummary();
  // Called last, so an owner that reads GetSelectedValue in the callback gets the new value.
  if (onSelectionCallback) onSelectionCallback(newValue);
}

void PatientListPickerComponent::EnableInteractableMode(bool enable) {
  if (listBtn) listBtn->SetInteractable(enable);
}

void PatientListPickerComponent::UpdateSummary() {
  if (!summaryTMP) return;
  if (selectedValue_.empty()) {
    catalog::LocalizationManager::LocalizeTMP(summaryTMP, noSelectionStringKey);
    return;
  }
  // A value with no pair, or whose pair has an empty text, is shown as it is stored, so a filled
  // field never looks unselected.
  const auto pair = std::ranges::find(pickerValues_, selectedValue_, &std::pair<std::string, std::string>::first);
  ShowReadyText(*summaryTMP, pair != pickerValues_.end() && !pair->second.empty() ? pair->second : selectedValue_);
}

}  // namespace orvessa::screens
