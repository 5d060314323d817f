#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/crypto/encrypted_value.h"
#include "platform/cloud/documents.h"

namespace orvessa::people {

struct PatientViewModel;

enum class PatientStatus {
  Active,
  Inactive,
  Unlinked,  ///< The patient has no account of their own.
  Archived,
};
enum class DominantHand { None, Right, Left };
enum class Gender { None, Male, Female, NonBinary };

/// What the vault holds. It leaves the device encrypted only.
struct PatientVaultData {
  std::string firstName;
  std::string lastName;
};
BOOST_DESCRIBE_STRUCT(PatientVaultData, (), (firstName, lastName))

/// Diagnosis ids under their positions "0", "1" and so on.
using Diagnosis = std::map<std::string, std::string>;

/// The document "UserData/{therapist}/PatientData/{refId}", which only the backend writes. An empty text is unset.
struct PatientData {
  std::optional<app::EncryptedValue> vault;
  DateTime birthdate = DateTime::FromUtc({1, 1, 1});
  std::string refId;
  std::string referralCode;  ///< Links the patient's own account. A secret: log the refId instead.
  bool showReferralCode = false;
  PatientStatus status = PatientStatus::Active;
  DominantHand dominantHand = DominantHand::None;
  Gender gender = Gender::None;
  Diagnosis diagnosis;
  std::string studyId;
  std::string subjectId;
  std::optional<PatientVaultData> decryptedVault;  ///< In memory only.

  static constexpr auto kDocumentId = &PatientData::refId;

  /// These three give none while nobody is signed in; the last two also for a patient without an id.
  static std::optional<cloud::CollectionReference> Collection();
  static std::optional<cloud::CollectionReference> SubCollection(const PatientData& patient, std::string_view name);
  static std::optional<cloud::CollectionReference> SubCollection(const PatientViewModel& patient,
                                                                 std::string_view name);

  /// Empty without a decrypted vault.
  std::string FirstName() const { return decryptedVault ? decryptedVault->firstName : ""; }
  std::string LastName() const { return decryptedVault ? decryptedVault->lastName : ""; }
  void PopulateFromVault(PatientVaultData names) { decryptedVault = std::move(names); }

  bool IsInStudy() const;
  bool IsActive() const { return status == PatientStatus::Active; }

  /// In the order of their positions.
  std::vector<std::string> GetDiagnosisList() const;
  static Diagnosis DiagnosisListToDiagnosis(const std::vector<std::string>& list);
};
BOOST_DESCRIBE_STRUCT(PatientData, (),
                      (vault, birthdate, referralCode, showReferralCode, status, dominantHand, gender, diagnosis,
                       studyId, subjectId))

/// A collection of the patient or, for null, of the signed-in user.
std::optional<cloud::CollectionReference> PlayerSubCollection(const PatientViewModel* patient, std::string_view name);

}  // namespace orvessa::people
