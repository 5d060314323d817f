/*
 * Fills the diagnosis picker with one row per catalogue entry and keeps the ticked ids in step as
 * rows are toggled.
 */
#include "screens/therapists/diagnostic_picker_popup.h"

#include <algorithm>

#include "catalog/metadata/metadata_service.h"
#include "screens/game_intro/diagnosis_list_item.h"
#include "util/scene/transform_extensions.h"

namespace orvessa::screens {

void DiagnosticPickerPopup::PopulateUI(const std::vector<std::string>& diagnosisIds) {
  // Set before the early return, so done still hands back the given ids without a catalogue.
  selectedDiagnosis_ = diagnosisIds;
  const auto metadata = catalog::MetadataService::Instance();
  if (!metadata || !diagnosisTransform) return;
  const auto& diagnoses = metadata->GetAllDiagnosis();
  for (std::size_t i = 0; i < diagnoses.size(); ++i) {
    const Ref<SceneObject> row =
        util::TransformExtensions::GetOrInstantiateChildAtPosition(*diagnosisTransform, static_cast<int>(i));
    if (!row) return;
    row->SetActive(true);
    const bool ticked = std::ranges::find(selectedDiagnosis_, diagnoses[i].id) != selectedDiagnosis_.end();
    row->Get<DiagnosisListItem>().UpdateUI(diagnoses[i], ticked, [this](const std::string& id, bool on) {
      // Erasing first keeps an id from being listed twice: ticking a in {a, b} gives {b, a},
      // unticking it gives {b}.
      std::erase(selectedDiagnosis_, id);
      if (on) selectedDiagnosis_.push_back(id);
    });
  }
}

}  // namespace orvessa::screens
