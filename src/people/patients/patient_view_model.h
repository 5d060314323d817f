#pragma once

#include <memory>

#include "people/patients/patient_data_request.h"

namespace orvessa::people {

struct TrainingPlan;

/// A patient as the screens edit, list and play them, with the names in clear. An empty text is unset.
struct PatientViewModel {
  /// All that analytics learn of the patient; drawn afresh for each view model.
  std::string analyticsId = NewAnalyticsId();
  std::string firstName;
  std::string lastName;
  std::vector<std::string> diagnosis;
  std::optional<DateTime> birthdate;
  DominantHand dominantHand = DominantHand::None;
  Gender gender = Gender::None;
  std::string studyId;
  std::string subjectId;
  std::string referralCode;
  bool showReferralCode = false;
  std::string refId;  ///< Unset on a patient who was just created: see GetRefId.

  static PatientViewModel From(const people::PatientData& record);
  static PatientViewModel GeneratePrefilled();
  static std::string NewAnalyticsId();

  /// Fails when the names cannot be encrypted, so that they are never silently lost.
  Task<PatientDataRequest> ToRequest() const;
  /// The vault of the present names; none when that fails.
  Task<std::optional<app::EncryptedValue>> EncryptPiiData() const;

  /// The id under which the backend files a patient with this referral code.
  std::string GenerateRefId() const;
  std::string GetRefId() const { return refId.empty() ? GenerateRefId() : refId; }
  /// The names or, without any, the start of the refId in brackets.
  std::string DisplayName() const;
  std::string GetYearOfBirth() const;

  /// The stored record with this `refId`, as the patient manager holds it now.
  std::optional<people::PatientData> PatientData() const;
  bool IsInStudy() const;
  bool IsUnlinkedOrActive() const;
  bool IsLinked() const;

  /// The active therapy plan as the plan manager last loaded it; null without one or without the manager.
  std::shared_ptr<TrainingPlan> DefaultTraining() const;
  bool IsTrainingPlanActive() const { return DefaultTraining() != nullptr; }
};

/// View models are shared: a screen edits the very one that is listed or played.
using PatientPtr = std::shared_ptr<PatientViewModel>;

struct PatientListViewModel {
  std::vector<PatientPtr> Patients;
};

}  // namespace orvessa::people
