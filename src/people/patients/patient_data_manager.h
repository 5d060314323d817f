#pragma once

#include "app/navigation/level_runtime_configuration.h"
#include "app/ports.h"
#include "app/singleton.h"
#include "catalog/ports.h"
#include "people/patients/patient_view_model.h"

namespace orvessa::app {
struct UserData;
}

namespace orvessa::people {

/// A therapist's patients, kept current and decrypted, and the one whom the therapist is playing as. Patients change
/// only through the backend's functions. Nothing here outlives its account's sign-in. Create it after the user manager.
class PatientDataManager : public app::SingletonAppManager<PatientDataManager>,
                           public app::PlayedPatientSource,
                           public catalog::PatientSource {
 public:
  /// The device preference under which older versions kept the patient list, and that of its copy after the move.
  static constexpr const char* MODEL_KEY = "patient-list-controller-view-model";
  static constexpr const char* OLD_LOCAL_DATA__KEY = "patient-list-controller-view-model-migrated";

  /// The signed-in user is a therapist.
  bool IsActive() const { return isActive_; }
  /// The old list is being uploaded.
  bool MigrationInProgress() const { return migrationInProgress_; }

  /// Hears every snapshot's records, archived ones too; at once if one has arrived.
  Subscription OnPatientDataChanged(std::function<void(const std::vector<PatientData>&)> action);
  /// Hears the list of patients who are not archived: at once, and after each rebuild.
  Subscription OnViewModelChanged(std::function<void(const PatientListViewModel&)> action);
  /// Tells the record listeners of this one record.
  void NotifyPatientDataChanged(const PatientData& record) const { onPatientDataChanged_.NotifyOrThrow({record}); }
  /// Tells the list's listeners that one of its view models was edited.
  void UpdatedViewModel() const { onViewModelChanged_.NotifyOrThrow(viewModel_); }
  std::optional<PatientData> GetPatientDataForRefId(std::string_view refId) const;

  /// Creates or changes the patient, and gives a new one their referral code. These three need a connection.
  Task<> UpdatePatient(PatientPtr patient);
  /// The backend deletes an unlinked patient, and deactivates a linked one. A session as that patient ends first.
  Task<> Delete(const PatientViewModel& patient);
  /// Does nothing unless the patient is inactive or archived.
  Task<> Activate(const PatientViewModel& patient);

  bool IsPlayingAsPatient() const override { return playingAs_ != nullptr; }
  bool IsPlayed(const PatientViewModel& patient) const;
  const PatientPtr& PlayingAs() const { return playingAs_; }
  /// Null stops the session. Done at once; a listener's error fails the task.
  Task<> PlayAsPatient(PatientPtr patient);
  /// Hears the played patient, or null: at once, and after each change.
  Subscription OnPlayingAsPatientChanged(std::function<void(const PatientPtr&)> action);
  Subscription WatchPlayingAsPatient(std::function<void(bool)> listener) override;
  std::optional<std::string> PlayedPatientRefId() const override;
  std::optional<bool> IsPatientLeftHanded(const std::optional<std::string>& refId) const override;
  std::optional<bool> IsPlayedPatientFemale() const override;

  /// The played patient's stored parameters, the mode's over the game's; none outside a session.
  std::optional<app::LevelParameters> GetGameExperiencePreferencesForActivePatient(const std::string& gameExperienceId,
                                                                                   const std::string& modeId) const;

 private:
  void DoOnAwake() override;
  void OnUserChanged(const app::UserData* user);
  void ForgetPatients();
  Task<> OnPatientDataUpdate(cloud::QuerySnapshot snapshot);
  void Publish(std::vector<PatientData> patients);
  Task<> MigrateToBackendIfNeeded();

  bool isActive_ = false;
  bool migrationInProgress_ = false;
  std::string therapistId_;
  PatientPtr playingAs_;
  std::optional<std::vector<PatientData>> patients_;
  PatientListViewModel viewModel_;
  Subscription patientDataListener_;
  int latestUpdate_ = 0;  ///< An update that finds another number here after a wait has been superseded.
  Notification<const PatientPtr&> onPlayingAsPatientChanged_;
  Notification<const std::vector<PatientData>&> onPatientDataChanged_;
  Notification<const PatientListViewModel&> onViewModelChanged_;
};

/// The patient being played as; null outside a session and without a manager.
PatientPtr PlayedPatient();

}  // namespace orvessa::people
