#pragma once

#include "people/patients/patient_data.h"

namespace orvessa::people {

/// The argument of the backend's "update_patient". An empty text is sent as null.
struct PatientDataRequest {
  std::optional<app::EncryptedValue> vault;  ///< None keeps the stored one.
  std::optional<DateTime> birthdate;
  std::string referralCode;  ///< Empty for a new patient.
  bool showReferralCode = false;
  std::optional<PatientStatus> status;  ///< With a status, the backend changes nothing else.
  std::string studyId;
  std::string subjectId;
  std::optional<Diagnosis> diagnosis;
  DominantHand dominantHand = DominantHand::None;
  Gender gender = Gender::None;

  /// Every member, in this order.
  std::string ToJson() const;
};

}  // namespace orvessa::people
