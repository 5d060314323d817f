/*
 * Loads, stores and archives therapy plans in Firestore, and caches the active plan of each
 * patient under their refId. A cached null means that the patient was looked up and has no active
 * plan; a missing entry means that nothing was loaded yet. Changes go to the backend first, and
 * the cache and its listeners follow once that has succeeded. Since the account may change during
 * a wait, loading, adding and archiving a plan compare the user id from before with the present
 * one before they touch the cache.
 */
#include "people/plans/training_plan_manager.h"

#include "app/cloud/firebase_manager.h"
#include "app/users/user_manager.h"
#include "people/patients/patient_data_manager.h"

namespace orvessa::people {
namespace {

// The stored text of TrainingPlanStatus::Archived. Queries compare it as text, so it must match
// what the documents hold.
constexpr const char* kArchived = "Archived";

std::optional<cloud::Query> ActivePlans(const PatientViewModel& patient) {
  const auto collection = TrainingPlan::Collection(patient);
  if (!collection) return std::nullopt;
  return collection->WhereEqualTo("status", "Active");
}

cloud::CollectionReference RequireCollection(const PatientViewModel& patient) {
  auto collection = TrainingPlan::Collection(patient);
  if (!collection) throw cloud::Error(cloud::ErrorCode::FailedPrecondition, "The patient has no plans to reach");
  return std::move(*collection);
}

/// Every active plan that the backend or this device knows of, archived in the batch.
/// The batch belongs to the caller, who awaits this before it commits.
Task<> ArchiveAllInto(cloud::WriteBatch* batch, PatientPtr patient) {
  // Called for its check alone: it throws FailedPrecondition when there is no collection, before
  // the next line dereferences the optional query.
  RequireCollection(*patient);
  const cloud::QuerySnapshot active = co_await ActivePlans(*patient)->Get();
  // This only queues the updates; nothing changes in the backend until the caller commits. Without
  // active plans the batch stays as it was.
  for (const cloud::DocumentSnapshot& plan : active.documents) batch->Update(plan.Reference(), {{"status", kArchived}});
}

}  // namespace

void TrainingPlanManager::DoOnAwake() {
  if (const auto users = app::UserManager::Instance()) {
    Keep(users->OnUserChanged([this](const app::UserData* user) { OnUserChanged(user); }));
  }
}

void TrainingPlanManager::OnUserChanged(const app::UserData* user) {
  isPhysician_ = user && user->IsPhysician();
  const std::string userId = user ? user->id : "";
  // Another account's plans must not show, nor be written over.
  if (std::exchange(userId_, userId) != userId) trainingPlans_.clear();
}

Subscription TrainingPlanManager::OnTrainingPlansUpdated(Listener action) {
  Subscription subscription = onTrainingPlansUpdated_.Add(action);
  // The replay runs over a copy, because a listener may cause plans to be cached, and changing the
  // map would disturb the loop. Null entries are replayed too.
  const auto cached = trainingPlans_;
  for (const auto& [refId, plan] : cached) action(refId, plan);
  return subscription;
}

// The entry is set before the listeners run, so that they find the new plan when they ask for it.
// A listener's error reaches the caller, but the cache has changed by then.
void TrainingPlanManager::Cache(const std::string& refId, TrainingPlanPtr plan) {
  trainingPlans_[refId] = plan;
  onTrainingPlansUpdated_.NotifyOrThrow(refId, plan);
}

// Sends the record out unchanged, so that those who show the patient look at the plan again.
// Unlinked patients and those without a record are passed over.
void TrainingPlanManager::NotifyPatient(const PatientViewModel& patient) {
  const auto patients = PatientDataManager::Instance();
  if (!patients || !patient.IsLinked()) return;
  if (const auto record = patient.PatientData()) patients->NotifyPatientDataChanged(*record);
}

Task<TrainingPlanPtr> TrainingPlanManager::LoadTrainingPlansFor(PatientPtr patient) {
  if (!isPhysician_ || !patient) co_return nullptr;
  const std::string userId = userId_;
  const cloud::QuerySnapshot newest =
      co_await ActivePlans(*patient).value().OrderByDescending("createdAt").Limit(1).Get();
  // An answer for the previous account belongs to nobody now.
  if (userId != userId_) co_return nullptr;
  const std::string refId = patient->GetRefId();
  TrainingPlanPtr plan = ActivePlanIn(newest.documents, refId);
  // Null is cached as well; from then on IsLoaded is true although GetActivePlanForPatient returns
  // null.
  Cache(refId, plan);
  co_return plan;
}

// The first document wins, which is the newest when the query sorts by descending creation time.
// Further ones are reported once and ignored.
TrainingPlanPtr TrainingPlanManager::ActivePlanIn(const std::vector<cloud::DocumentSnapshot>& documents,
                                                  const std::string& refId) {
  TrainingPlanPtr plan;
  for (const cloud::DocumentSnapshot& document : documents) {
    if (plan) {
      Log::Error("Expected only a single training plan for refId {}", refId);
      break;
    }
    plan = std::make_shared<TrainingPlan>(document.ConvertTo<TrainingPlan>());
  }
  return plan;
}

Task<std::vector<TrainingPlanPtr>> TrainingPlanManager::LoadArchivedPlansFor(PatientPtr patient) {
  std::vector<TrainingPlanPtr> plans;
  if (!isPhysician_ || !patient) co_return plans;
  // Archived plans go to the caller only; the cache holds active ones.
  const cloud::QuerySnapshot archived =
      co_await RequireCollection(*patient).WhereEqualTo("status", kArchived).OrderByDescending("createdAt").Get();
  for (const cloud::DocumentSnapshot& document : archived.documents) {
    auto plan = std::make_shared<TrainingPlan>(document.ConvertTo<TrainingPlan>());
    plans.push_back(std::move(plan));
  }
  co_return plans;
}

TrainingPlanPtr TrainingPlanManager::GetActivePlanForPatient(const PatientViewModel& patient) const {
  const auto entry = trainingPlans_.find(patient.GetRefId());
  return entry != trainingPlans_.end() ? entry->second : nullptr;
}

bool TrainingPlanManager::IsLoaded(const PatientViewModel& patient) const {
  return trainingPlans_.contains(patient.GetRefId());
}

Task<> TrainingPlanManager::AddTrainingPlan(PatientPtr patient, TrainingPlanPtr trainingPlan) {
  if (!isPhysician_ || !patient || !trainingPlan) co_return;
  const std::string userId = userId_;
  const std::string refId = patient->GetRefId();
  cloud::WriteBatch batch = app::FirebaseManager::Firestore().Batch();
  // Work on a copy, so that the caller's plan keeps its id, status and date if storing fails.
  TrainingPlan stored = *trainingPlan;
  std::optional<cloud::DocumentReference> document;
  try {
    // Archiving the old plans and writing the new one share a batch, which Firestore applies as a
    // whole. A failed commit thus leaves the old plan active instead of leaving the patient with
    // none.
    co_await ArchiveAllInto(&batch, patient);
    stored.status = TrainingPlanStatus::Active;
    stored.createdAt = Time::UtcNow();
    // Document without a name picks a fresh id on the device, so each add makes a new document,
    // even for a plan that was stored before.
    document = RequireCollection(*patient).Document();
    batch.Set(*document, cloud::ToFields(stored));
    co_await batch.Commit();
  } catch (const std::exception&) {
    // The caller learns of it too: its plan was not stored.
    Log::Exception("TrainingPlanManager: the plan was not stored");
    Log::Error("Could not add training plan for patient {}.", refId);
    throw;
  }
  if (userId != userId_) co_return;

  const TrainingPlanPtr previous = GetActivePlanForPatient(*patient);
  stored.trainingPlanId = document->Id();
  try {
    // When the cached plan itself is added again, it must not be marked as archived, for it is
    // about to become the active one. Any other is marked because screens may still hold that
    // object, and listeners hear null before they hear the new plan.
    if (previous && previous != trainingPlan) {
      previous->status = TrainingPlanStatus::Archived;
      Cache(refId, nullptr);
    }
    *trainingPlan = std::move(stored);
    Cache(refId, trainingPlan);
    // This comes after Cache, so that record listeners who look up the plan get the new one.
    NotifyPatient(*patient);
  } catch (const std::exception&) {
    // The plan is stored, so the add succeeded; only those who hear of it missed it.
    Log::Exception("TrainingPlanManager: the stored plan was not announced");
    Log::Error("Could not add training plan for patient {}.", refId);
  }
}

Task<> TrainingPlanManager::ArchiveTrainingPlan(PatientPtr patient, TrainingPlanPtr trainingPlan) {
  if (!isPhysician_ || !patient || !trainingPlan || trainingPlan->IsArchived()) co_return;
  if (trainingPlan->trainingPlanId.empty()) throw MissingReferenceError("A plan that was never stored has no document");
  const std::string userId = userId_;
  co_await RequireCollection(*patient).Document(trainingPlan->trainingPlanId).Update({{"status", kArchived}});
  // The document is archived by now whoever is signed in, so the object is marked before the
  // account is compared.
  trainingPlan->status = TrainingPlanStatus::Archived;
  if (userId != userId_) co_return;
  NotifyPatient(*patient);
  Cache(patient->GetRefId(), nullptr);
}

Task<> TrainingPlanManager::UnassignPlanForPatient(PatientPtr patient) {
  if (!isPhysician_ || !patient) co_return;
  cloud::WriteBatch batch = app::FirebaseManager::Firestore().Batch();
  co_await ArchiveAllInto(&batch, patient);
  co_await batch.Commit();
  if (const TrainingPlanPtr cached = GetActivePlanForPatient(*patient)) cached->status = TrainingPlanStatus::Archived;
  // Loading again caches what the backend now holds, normally null, and tells the listeners.
  co_await LoadTrainingPlansFor(patient);
}

}  // namespace orvessa::people
