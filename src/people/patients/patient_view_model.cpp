/*
 * Turns stored patient records into view models that screens can edit, and those back into update
 * requests with the names encrypted. ToRequest gathers the clear fields and leaves WithVault to
 * wait for the encrypted names. The questions about status and study look the record up by refId
 * at each call, so their answers follow the patient manager's latest data, and each has its own
 * answer for a patient without a record.
 */
#include "people/patients/patient_view_model.h"

#include "app/crypto/crypto_manager.h"
#include "people/patients/patient_data_manager.h"
#include "people/plans/training_plan_manager.h"
#include "platform/crypto/hash.h"
#include "platform/crypto/secure_random.h"

namespace orvessa::people {
namespace {

constexpr std::size_t kRefIdLength = 20;
constexpr std::size_t kShortIdLength = 4;

// Both take copies, so that the view model may change or go while the encryption runs.

Task<std::optional<app::EncryptedValue>> TryEncrypt(PatientVaultData names) {
  // Any standard exception becomes an empty result here; WithVault turns that back into an error
  // for requests.
  try {
    co_return co_await app::CryptoManager::Instance()->EncryptObject(names);
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
}

Task<PatientDataRequest> WithVault(PatientDataRequest request, Task<std::optional<app::EncryptedValue>> vault) {
  request.vault = co_await vault;
  // A request without a vault tells the backend to keep the old names, so sending it would look
  // like a successful save while the edited names were lost.
  if (!request.vault) throw std::runtime_error("The patient's name could not be encrypted, so nothing was saved");
  co_return request;
}

}  // namespace

// The record's status is not copied; the methods that depend on it read the record instead. The
// analyticsId is newly drawn, so two view models of one record differ in it.
PatientViewModel PatientViewModel::From(const people::PatientData& record) {
  return {.firstName = record.FirstName(),
          .lastName = record.LastName(),
          .diagnosis = record.GetDiagnosisList(),
          .birthdate = record.birthdate,
          .dominantHand = record.dominantHand,
          .gender = record.gender,
          .studyId = record.studyId,
          .subjectId = record.subjectId,
          .referralCode = record.referralCode,
          .showReferralCode = record.showReferralCode,
          .refId = record.refId};
}

PatientViewModel PatientViewModel::GeneratePrefilled() {
  return {.firstName = "First", .lastName = "Last", .birthdate = DateTime::FromUtc({1900, 1, 1})};
}

// Not from the game's seeded source: listing patients must not change how a level plays.
std::string PatientViewModel::NewAnalyticsId() { return crypto::RandomText(16, "ABCDEFG0123456789"); }

// This is no coroutine: the fields are copied during the call, and edits made while the names are
// encrypted do not reach this request. The status stays unset, since with one the backend would
// ignore the other members. A missing birthdate is sent as the present time.
Task<PatientDataRequest> PatientViewModel::ToRequest() const {
  return WithVault({.birthdate = birthdate.value_or(Time::LocalNow()),
                    .referralCode = referralCode,
                    .showReferralCode = showReferralCode,
                    .studyId = studyId,
                    .subjectId = subjectId,
                    .diagnosis = PatientData::DiagnosisListToDiagnosis(diagnosis),
                    .dominantHand = dominantHand,
                    .gender = gender},
                   EncryptPiiData());
}

Task<std::optional<app::EncryptedValue>> PatientViewModel::EncryptPiiData() const {
  return TryEncrypt({firstName, lastName});
}

// The MD5 digest has 16 bytes, thus 32 hex digits, of which the first 20 are kept. Changing the
// length or the hash would yield ids that match no stored patient.
std::string PatientViewModel::GenerateRefId() const {
  return referralCode.empty() ? "" : EncodeHex(crypto::Md5(AsBytes(referralCode))).substr(0, kRefIdLength);
}

// One name is enough to be shown. Without names, a refId of 3fa9c07b gives (3fa9).
std::string PatientViewModel::DisplayName() const {
  if (!IsBlank(firstName) || !IsBlank(lastName)) return firstName + " " + lastName;
  return IsBlank(refId) ? "" : "(" + refId.substr(0, kShortIdLength) + ")";
}

std::string PatientViewModel::GetYearOfBirth() const {
  return birthdate ? std::to_string(birthdate->Calendar().year) : "";
}

std::optional<PatientData> PatientViewModel::PatientData() const {
  const auto manager = PatientDataManager::Instance();
  return manager ? manager->GetPatientDataForRefId(refId) : std::nullopt;
}

// The record wins over the view model, so unsaved edits of the study fields do not count while a
// record exists. Without one, both fields must be filled.
bool PatientViewModel::IsInStudy() const {
  const auto record = PatientData();
  return record ? record->IsInStudy() : !IsBlank(studyId) && !IsBlank(subjectId);
}

// A patient without a record counts as unlinked here, in agreement with IsLinked, which is false
// for them.
bool PatientViewModel::IsUnlinkedOrActive() const {
  const auto record = PatientData();
  return !record || record->IsActive() || record->status == PatientStatus::Unlinked;
}

bool PatientViewModel::IsLinked() const {
  const auto record = PatientData();
  return record && record->status != PatientStatus::Unlinked;
}

std::shared_ptr<TrainingPlan> PatientViewModel::DefaultTraining() const {
  const auto plans = TrainingPlanManager::Instance();
  return plans ? plans->GetActivePlanForPatient(*this) : nullptr;
}

}  // namespace orvessa::people
