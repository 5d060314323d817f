#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/graphics/text.h"
#include "util/ui/validators.h"

namespace orvessa::screens {

/// A text field of the patient form, with the validator beside it. An invalid text is coloured, and named by the hint.
class PatientInputField final : public Component {
 public:
  Ref<InputField> inputField;
  Ref<util::TMPValidator> validator;
  Ref<SceneObject> errorHint;  ///< Optional: says what is wrong, so that it is not told by colour alone.
  Color baseColor{0.0627451f, 0.1686275f, 0.3215686f};
  Color errorColor{0.8196079f, 0.172549f, 0.172549f};

  std::string Text() const { return inputField ? inputField->GetText() : ""; }
  void SetText(std::string_view text) {
    if (inputField) inputField->SetText(text);
  }
  /// Whether the field is valid, and colours it so once it has been edited or validated. A hidden field counts as
  /// valid and is left as it is.
  bool UpdateMarkValid();
  /// Judges the present text again, then marks it, edited or not.
  bool Validate();
  /// An empty field that nobody has typed in yet is not marked as wrong.
  void ForgetEdits() { edited_ = false; }

 private:
  void OnCreate() override;

  bool edited_ = false;
};

/// A choice of one value from a list, shown as a summary and picked in the general picker.
class PatientListPickerComponent final : public Component {
 public:
  Ref<Button> listBtn;
  Ref<Text> summaryTMP;
  std::string noSelectionStringKey = "patient_picker_none_selected";
  std::function<void(const std::string&)> onSelectionCallback;

  /// `values` are pairs of the stored value and the text shown.
  void Setup(std::string title, std::string selectedValue, std::vector<std::pair<std::string, std::string>> values,
             std::function<void(const std::string&)> onValueSelected);
  void OpenPicker();
  void OnSelectionCompleted(const std::string& newValue);
  void SetSelectedValue(std::string newValue) { selectedValue_ = std::move(newValue); }
  const std::string& GetSelectedValue() const { return selectedValue_; }
  void EnableInteractableMode(bool enable);
  void UpdateSummary();

 private:
  void OnCreate() override;

  std::vector<std::pair<std::string, std::string>> pickerValues_;
  std::string title_;
  std::string selectedValue_;
};

}  // namespace orvessa::screens
