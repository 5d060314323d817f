/*
 * Uploads the patients kept in the preferences one by one through
 * PatientDataManager::UpdatePatient. After each success the stored list is rewritten without that
 * patient, so a later run continues with what is left. Entries that fail stay in the list, and
 * once it is empty the key is gone, which is how HasLegacyPatients knows that nothing remains. The
 * encryption keys must be there before the upload starts; the patient manager waits for them.
 */
#include "people/patients/legacy_migration.h"

#include "app/crypto/crypto_manager.h"
#include "app/preferences/app_preferences.h"
#include "app/users/user_audit_log.h"
#include "app/users/user_manager.h"

namespace orvessa::people {
namespace {

using app::AppPreferences;

constexpr const char* kListKey = PatientDataManager::MODEL_KEY;
constexpr const char* kAuditType = "patient_migration";

struct LegacyPatient {
  std::string firstName, lastName;
  std::vector<std::string> diagnosis;
  std::string birthdate;
  DominantHand dominantHand = DominantHand::None;
  Gender gender = Gender::None;
  std::string studyId, subjectId, referralCode;
  bool showReferralCode = false;
  std::string refId;
};
// Reflection sees only the members named here, so a new member must be added to this list as well.
BOOST_DESCRIBE_STRUCT(LegacyPatient, (),
                      (firstName, lastName, diagnosis, birthdate, dominantHand, gender, studyId, subjectId,
                       referralCode, showReferralCode, refId))

/// The entries stay raw, so that one that cannot be read fails alone and is kept as it was.
struct LegacyList {
  cloud::Array Patients;
};
BOOST_DESCRIBE_STRUCT(LegacyList, (), (Patients))

PatientPtr ReadPatient(const cloud::Value& entry) {
  // Throws for an entry of the wrong shape. The upload loop catches that for each entry, so the
  // others still get their turn.
  const auto old = cloud::FromValue<LegacyPatient>(entry);
  return std::make_shared<PatientViewModel>(PatientViewModel{.firstName = old.firstName,
                                                             .lastName = old.lastName,
                                                             .diagnosis = old.diagnosis,
                                                             .birthdate = DateTime::ParseIso8601(old.birthdate),
                                                             .dominantHand = old.dominantHand,
                                                             .gender = old.gender,
                                                             .studyId = old.studyId,
                                                             .subjectId = old.subjectId,
                                                             .referralCode = old.referralCode,
                                                             .showReferralCode = old.showReferralCode,
                                                             .refId = old.refId});
}

/// Also takes the clear names out of the cloud preferences.
void KeepOnDevice(const LegacyList& remaining) {
  // The order matters: deleting after the write would lose the leftovers. For an empty list only
  // the deletion happens, which ends the migration.
  AppPreferences::Delete(kListKey);
  if (!remaining.Patients.empty()) AppPreferences::SetString(kListKey, cloud::ToJson(cloud::ToValue(remaining)), false);
}

Task<> Upload(Ref<PatientDataManager> manager, PatientPtr patient) {
  // The backend makes every referral code itself, so a patient whom it does not know yet gets a new one.
  const auto patients = PatientData::Collection();
  // A patient whose document exists keeps the code, so that the update reaches that record. This
  // is the case when an earlier run uploaded the patient but was stopped before the list was
  // rewritten.
  if (patients && !patient->referralCode.empty() &&
      !(co_await patients->Document(patient->GenerateRefId()).Get()).Exists()) {
    // Works on a copy, so that the caller's patient keeps its code.
    patient = std::make_shared<PatientViewModel>(*patient);
    patient->referralCode.clear();
  }
  co_await manager->UpdatePatient(patient);
}

}  // namespace

bool HasLegacyPatients() { return AppPreferences::Has(kListKey); }

// Checks for the instance first, so it can be polled before the crypto manager exists.
bool HasEncryptionKeys() { return app::CryptoManager::HasInstance() && app::CryptoManager::Instance()->HasKeys(); }

Task<> UploadLegacyPatients(Ref<PatientDataManager> manager) {
  using app::AuditLogStatus;
  using app::UserAuditLog;
  if (!HasLegacyPatients()) co_return;
  const std::string text = AppPreferences::GetString(kListKey, "");
  // A later attempt has only the leftovers, which must not replace the whole list.
  if (!AppPreferences::Has(PatientDataManager::OLD_LOCAL_DATA__KEY)) {
    AppPreferences::SetString(PatientDataManager::OLD_LOCAL_DATA__KEY, text, false);
  }
  app::UserManager::Instance()->WriteAuditLog(UserAuditLog::InitStartLog(kAuditType, AuditLogStatus::Success));

  // A blank text becomes an empty value and then an empty list: nothing is uploaded, and the key
  // is removed at the end.
  const cloud::Value stored = IsBlank(text) ? cloud::Value() : cloud::ParseJson(text);
  LegacyList remaining = cloud::FromValue<std::optional<LegacyList>>(stored).value_or(LegacyList());
  cloud::Array failedPatients, errors;
  // The number of errors is also the index of the next entry, because failed entries stay in front
  // and uploaded ones are erased. With A, B and C, where B fails: A goes at index 0, B fails at
  // index 0, C goes at index 1, and the loop ends with one error and B left.
  while (errors.size() < remaining.Patients.size()) {
    const auto entry = remaining.Patients.begin() + std::ssize(errors);
    std::string refId;
    try {
      const PatientPtr patient = ReadPatient(*entry);
      refId = patient->GetRefId();
      co_await Upload(manager, patient);
      // At once, so that a kill now does not upload this patient again.
      remaining.Patients.erase(entry);
      KeepOnDevice(remaining);
    } catch (const std::exception& error) {
      // The id is empty if the entry could not even be read. Both arrays grow together, so equal
      // positions belong to the same patient.
      failedPatients.emplace_back(refId);
      errors.emplace_back(error.what());
      Log::Exception("Error at migration upload patient " + refId);
    }
  }
  // Needed when no upload succeeded, since the list was not rewritten in the loop then and the
  // clear names would remain in the cloud preferences.
  KeepOnDevice(remaining);

  app::UserManager::Instance()->WriteAuditLog(
      errors.empty() ? UserAuditLog::InitFinishLog(kAuditType, AuditLogStatus::Success)
                     : UserAuditLog::InitFinishLog(kAuditType, AuditLogStatus::Failed, {},
                                                   {{"failedPatients", failedPatients}, {"errors", errors}}));
}

}  // namespace orvessa::people
