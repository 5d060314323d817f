#pragma once

#include <functional>
#include <string>
#include <vector>

#include "screens/therapists/picker_popup.h"

namespace orvessa::screens {

/// Ticks the patient's diagnoses out of the skills database's. Done may return none.
class DiagnosticPickerPopup final : public PickerPopup {
 public:
  Ref<SceneObject> diagnosisTransform;  ///< Holds one row, the pattern of the others.
  std::function<void(std::vector<std::string>)> OnSelectionCompleted;

  void PopulateUI(const std::vector<std::string>& diagnosisIds);
  const std::vector<std::string>& SelectedDiagnosis() const { return selectedDiagnosis_; }

 private:
  void OnDone() override {
    if (OnSelectionCompleted) OnSelectionCompleted(selectedDiagnosis_);
  }

  std::vector<std::string> selectedDiagnosis_;
};

}  // namespace orvessa::screens
