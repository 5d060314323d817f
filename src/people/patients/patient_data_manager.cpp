/*
 * Mirrors the signed-in therapist's patient documents in memory, decrypts their names and keeps
 * track of which patient is being played. A change of user starts or stops the cloud listener; its
 * snapshots go through decryption to Publish, which replaces the lists and notifies subscribers.
 * Changes to patients go to the backend as function calls and are not entered in the lists here.
 * Decryption takes time, so latestUpdate_ numbers the snapshots, and a pass that has been
 * overtaken gives up without publishing.
 */
#include "people/patients/patient_data_manager.h"

#include <algorithm>

#include "app/analytics/analytics_manager.h"
#include "app/cloud/firebase_manager.h"
#include "app/crypto/crypto_manager.h"
#include "app/users/user_manager.h"
#include "catalog/parameters/experience_configuration_controller.h"
#include "people/patients/legacy_migration.h"

namespace orvessa::people {
namespace {

constexpr const char* kUpdatePatient = "update_patient";
constexpr const char* kDeletePatient = "delete_patient";

Task<> CallAndIgnoreResult(std::string function, std::string argument) {
  co_await app::FirebaseManager::Functions().Call(std::move(function), std::move(argument));
}

// Takes the record by value, because the coroutine may still need it after a wait. The vault must
// be set. A failure gives no names instead of an exception, so the patient still appears in the
// list, and the log names only the refId.
Task<std::optional<PatientVaultData>> DecryptVault(PatientData record) {
  const std::string failure = fmt::format("Patient data for patient ({}) could not be decrypted.", record.refId);
  try {
    auto names = co_await app::CryptoManager::Instance()->DecryptObject<PatientVaultData>(record.vault.value());
    if (!names) Log::Warn("{}", failure);
    co_return names;
  } catch (const std::exception&) {
    Log::Exception(failure);
    co_return std::nullopt;
  }
}

}  // namespace

PatientPtr PlayedPatient() {
  const auto manager = PatientDataManager::Instance();
  return manager ? manager->PlayingAs() : nullptr;
}

void PatientDataManager::DoOnAwake() {
  MigrateToBackendIfNeeded();
  if (const auto users = app::UserManager::Instance()) {
    Keep(users->OnUserChanged([this](const app::UserData* user) { OnUserChanged(user); }));
  }
}

Task<> PatientDataManager::MigrateToBackendIfNeeded() {
  // The upload encrypts the names, so it has to wait for the keys, which may appear long after the
  // start.
  if (!HasLegacyPatients()) co_return;
  while (IsAlive() && !HasEncryptionKeys()) co_await RealSeconds(0.1);
  // The wait also ends when the manager is destroyed, and its members must not be touched then.
  if (!IsAlive()) co_return;
  migrationInProgress_ = true;
  const Task<> upload = UploadLegacyPatients(this);
  // Waits without throwing, so that the flag is reset after a failure too. Result then passes the
  // failure on.
  co_await WhenSettled(upload);
  migrationInProgress_ = false;
  upload.Result();
}

void PatientDataManager::OnUserChanged(const app::UserData* user) {
  // Ends the session on every user event, even if the therapist stays the same.
  PlayAsPatient(nullptr);
  isActive_ = user && user->IsPhysician();
  const std::string therapistId = isActive_ ? user->id : "";
  // An event for the same therapist, such as a changed profile, keeps the list and the listener.
  // Users who are not physicians all count as the empty id, so a change between two of them stops
  // here too.
  if (std::exchange(therapistId_, therapistId) == therapistId) return;

  ForgetPatients();
  if (const auto collection = isActive_ ? PatientData::Collection() : std::nullopt) {
    patientDataListener_ = collection->Listen([self = Ref(this)](const cloud::QuerySnapshot& snapshot) {
      if (self) self->OnPatientDataUpdate(snapshot);
    });
  }
}

void PatientDataManager::ForgetPatients() {
  patientDataListener_.Cancel();
  // Makes a decryption that is still running give up, or it would publish the previous therapist's
  // patients.
  ++latestUpdate_;
  if (!patients_) return;
  // Subscribers hear an empty list first. The reset must come second because Publish sets the
  // list; afterwards it counts as not loaded, and new subscribers of the records wait for the next
  // one.
  Publish({});
  patients_.reset();
}

Task<> PatientDataManager::OnPatientDataUpdate(cloud::QuerySnapshot snapshot) {
  const int update = ++latestUpdate_;
  // Read once, so that the whole pass treats its patients alike. If the keys arrive during the
  // pass, the wait at the end finishes at once and the snapshot is read again.
  const bool hasKeys = HasEncryptionKeys();
  std::vector<PatientData> patients;
  for (const cloud::DocumentSnapshot& document : snapshot.documents) {
    // One unreadable document must not hide the other patients.
    if (!Guarded("PatientDataManager: Could not read patient " + document.Id(),
                 [&] { patients.push_back(document.ConvertTo<PatientData>()); })) {
      continue;
    }
    if (hasKeys && patients.back().vault) patients.back().decryptedVault = co_await DecryptVault(patients.back());
    // During the wait the manager may have gone or a newer snapshot come. If number 6 arrives
    // while 5 is decrypting, latestUpdate_ is 6 and pass 5 ends here.
    if (!IsAlive() || update != latestUpdate_) co_return;
  }
  Publish(std::move(patients));
  // Without keys the patients have just been published nameless, and the rest waits to repeat the
  // work with the same snapshot.
  if (hasKeys || snapshot.documents.empty()) co_return;

  // The names appear as soon as the keys do: after a recovery, say.
  co_await While([this, update] { return IsAlive() && update == latestUpdate_ && !HasEncryptionKeys(); });
  if (IsAlive() && update == latestUpdate_) OnPatientDataUpdate(std::move(snapshot));
}

void PatientDataManager::Publish(std::vector<PatientData> patients) {
  viewModel_.Patients.clear();
  for (const PatientData& record : patients) {
    // Archived patients are left out of the view model only; patients_ and its subscribers still
    // have them.
    if (record.status == PatientStatus::Archived) continue;
    viewModel_.Patients.push_back(std::make_shared<PatientViewModel>(PatientViewModel::From(record)));
  }
  patients_ = patients;
  // A played patient deleted or deactivated elsewhere, as on another device, ends the session.
  if (playingAs_ && !playingAs_->referralCode.empty() &&
      std::ranges::none_of(viewModel_.Patients, [this](const PatientPtr& patient) {
        return IsPlayed(*patient) && patient->IsUnlinkedOrActive();
      })) {
    Log::Info("PatientDataManager: the played patient is no longer active, so the session ends");
    PlayAsPatient(nullptr);
  }
  onViewModelChanged_.Notify(viewModel_);
  onPatientDataChanged_.Notify(patients);
}

Subscription PatientDataManager::OnPatientDataChanged(std::function<void(const std::vector<PatientData>&)> action) {
  Subscription subscription = onPatientDataChanged_.Add(action);
  // Before the first list has loaded, the action is not called here. OnViewModelChanged differs:
  // it calls at once, if need be with an empty list.
  if (patients_) action(*patients_);
  return subscription;
}

Subscription PatientDataManager::OnViewModelChanged(std::function<void(const PatientListViewModel&)> action) {
  Subscription subscription = onViewModelChanged_.Add(action);
  action(viewModel_);
  return subscription;
}

// Finds archived patients too, and returns a copy that later snapshots do not change.
std::optional<PatientData> PatientDataManager::GetPatientDataForRefId(std::string_view refId) const {
  if (!patients_ || IsBlank(refId)) return std::nullopt;
  const auto record = std::ranges::find(*patients_, refId, &PatientData::refId);
  return record != patients_->end() ? std::optional(*record) : std::nullopt;
}

Task<> PatientDataManager::UpdatePatient(PatientPtr patient) {
  if (!patient) throw MissingReferenceError("There is no patient to save");
  try {
    PatientDataRequest request = co_await patient->ToRequest();
    // Names that this device could not decrypt are not blank names: the stored vault must stay.
    const auto stored = patient->PatientData();
    if (stored && stored->vault && !stored->decryptedVault && patient->firstName.empty() && patient->lastName.empty()) {
      // The request then carries no vault at all, in place of one with two empty names.
      request.vault.reset();
    }
    const cloud::Value result = co_await app::FirebaseManager::Functions().Call(kUpdatePatient, request.ToJson());
    const auto* code = result.TryGet<std::string>();
    // The code from the backend is written into the caller's object. A result that is not text
    // leaves it empty.
    patient->referralCode = code ? *code : "";
  } catch (const std::exception&) {
    Log::Exception("PatientDataManager: Could not save the patient");
    throw;
  }
}

Task<> PatientDataManager::Delete(const PatientViewModel& patient) {
  // The backend would refuse every later result of the session: it ends first.
  if (IsPlayed(patient)) PlayAsPatient(nullptr);
  // The code is copied into the call, so the task does not refer to the patient while it runs.
  return CallAndIgnoreResult(kDeletePatient, patient.referralCode);
}

// Compares codes instead of pointers, because Publish creates new objects for each list. An empty
// code matches nobody.
bool PatientDataManager::IsPlayed(const PatientViewModel& patient) const {
  return playingAs_ && !patient.referralCode.empty() && playingAs_->referralCode == patient.referralCode;
}

Task<> PatientDataManager::Activate(const PatientViewModel& patient) {
  // Does nothing for a patient who is not linked or needs no activation. Otherwise only the code
  // and the new status are filled in.
  if (!patient.IsLinked() || patient.IsUnlinkedOrActive()) return CompletedTask();
  return CallAndIgnoreResult(
      kUpdatePatient,
      PatientDataRequest{.referralCode = patient.referralCode, .status = PatientStatus::Active}.ToJson());
}

Task<> PatientDataManager::PlayAsPatient(PatientPtr patient) {
  // Compares pointers, so the same patient in an object from a newer list counts as a change and
  // is announced again.
  if (patient == playingAs_) co_return;
  // Set before the notification, so that subscribers who ask for the played patient get the new
  // one.
  playingAs_ = patient;
  app::AnalyticsManager::PlayAsPatient(patient ? std::optional(patient->analyticsId) : std::nullopt);
  onPlayingAsPatientChanged_.NotifyOrThrow(patient);
}

Subscription PatientDataManager::OnPlayingAsPatientChanged(std::function<void(const PatientPtr&)> action) {
  Subscription subscription = onPlayingAsPatientChanged_.Add(action);
  // Passes its own copy of the pointer, so that an action which changes the played patient does
  // not alter its argument.
  action(PatientPtr(playingAs_));
  return subscription;
}

Subscription PatientDataManager::WatchPlayingAsPatient(std::function<void(bool)> listener) {
  return OnPlayingAsPatientChanged([listener](const PatientPtr& patient) { listener(patient != nullptr); });
}

std::optional<std::string> PatientDataManager::PlayedPatientRefId() const {
  return playingAs_ ? std::optional(playingAs_->GetRefId()) : std::nullopt;
}

std::optional<bool> PatientDataManager::IsPatientLeftHanded(const std::optional<std::string>& refId) const {
  // Without an id the played patient is meant. If nobody plays, the id is blank, no record is
  // found and the answer stays unset. A known patient with no dominant hand recorded gives false.
  const auto record = GetPatientDataForRefId(refId ? *refId : PlayedPatientRefId().value_or(""));
  return record ? std::optional(record->dominantHand == DominantHand::Left) : std::nullopt;
}

std::optional<bool> PatientDataManager::IsPlayedPatientFemale() const {
  // False means male here; any other gender gives an unset answer, as does having no played
  // patient.
  if (!playingAs_ || (playingAs_->gender != Gender::Male && playingAs_->gender != Gender::Female)) return std::nullopt;
  return playingAs_->gender == Gender::Female;
}

std::optional<app::LevelParameters> PatientDataManager::GetGameExperiencePreferencesForActivePatient(
    const std::string& gameExperienceId, const std::string& modeId) const {
  if (!playingAs_) return std::nullopt;
  app::LevelParameters parameters;
  // The mode comes second, so its values win: a key set to 1 for the experience and 2 for the mode
  // ends as 2. Unset values are skipped and override nothing.
  for (const std::string& id : {gameExperienceId, modeId}) {
    for (const auto& [key, value] : catalog::ExperienceConfigurationController::GetGameExperienceParameters(id)) {
      if (value) parameters[key] = *value;
    }
  }
  return parameters;
}

}  // namespace orvessa::people
