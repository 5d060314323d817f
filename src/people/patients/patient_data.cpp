/*
 * Finds the patient collection of the signed-in user and the collections below each patient, and
 * converts diagnoses between a list and a map keyed by position. The lookups return an unset value
 * rather than throw, so callers must check for it.
 */
#include "people/patients/patient_data.h"

#include <algorithm>

#include "app/users/user_manager.h"
#include "people/patients/patient_view_model.h"
#include "platform/core/strings.h"

namespace orvessa::people {
namespace {

std::optional<cloud::CollectionReference> CollectionBelow(const std::string& refId, std::string_view name) {
  const auto patients = PatientData::Collection();
  // Without an id there is no document to look below.
  if (!patients || refId.empty()) return std::nullopt;
  return patients->Document(refId).Collection(name);
}

}  // namespace

std::optional<cloud::CollectionReference> PatientData::Collection() {
  return app::UserManager::UserDataSubCollection("PatientData");
}

std::optional<cloud::CollectionReference> PatientData::SubCollection(const PatientData& patient,
                                                                     std::string_view name) {
  return CollectionBelow(patient.refId, name);
}

std::optional<cloud::CollectionReference> PatientData::SubCollection(const PatientViewModel& patient,
                                                                     std::string_view name) {
  return CollectionBelow(patient.GetRefId(), name);
}

// Both ids are required; one alone does not count.
bool PatientData::IsInStudy() const { return !IsBlank(studyId) && !IsBlank(subjectId); }

std::vector<std::string> PatientData::GetDiagnosisList() const {
  // The map sorts "10" before "2".
  std::vector<std::pair<std::string, std::string>> entries(diagnosis.begin(), diagnosis.end());
  // Shorter numbers are smaller, and the stable sort keeps the map's order among keys of equal
  // length. Keys "0", "1", "10", "2" thus become "0", "1", "2", "10".
  std::ranges::stable_sort(entries, {}, [](const auto& entry) { return entry.first.size(); });
  std::vector<std::string> list;
  for (auto& entry : entries) list.push_back(std::move(entry.second));
  return list;
}

// The reverse of GetDiagnosisList: the list x, y becomes "0" for x and "1" for y, without leading
// zeros, on which the sorting there relies.
Diagnosis PatientData::DiagnosisListToDiagnosis(const std::vector<std::string>& list) {
  Diagnosis diagnosis;
  for (std::size_t position = 0; position < list.size(); ++position)
    diagnosis[std::to_string(position)] = list[position];
  return diagnosis;
}

std::optional<cloud::CollectionReference> PlayerSubCollection(const PatientViewModel* patient, std::string_view name) {
  return patient ? PatientData::SubCollection(*patient, name) : app::UserManager::UserDataSubCollection(name);
}

}  // namespace orvessa::people
