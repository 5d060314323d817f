#pragma once

#include <map>

#include "app/singleton.h"
#include "people/plans/training_plan.h"

namespace orvessa::app {
struct UserData;
}

namespace orvessa::people {

/// Reads and changes the therapy plans of a therapist's patients, and keeps the active plan of each patient it has
/// loaded. For anyone but a therapist it reads nothing and changes nothing. Nothing here outlives its account's
/// sign-in. Create it after the user manager.
class TrainingPlanManager : public app::SingletonAppManager<TrainingPlanManager> {
 public:
  /// The title that the editor gives a new plan.
  static constexpr const char* DEFAULT_TRAINING_PLAN_NAME = "Training Plan";

  using Listener = std::function<void(const std::string& refId, const TrainingPlanPtr& plan)>;

  bool IsPhysician() const { return isPhysician_; }

  /// Hears a patient's active plan, or null, whenever it changes; at once, for each patient loaded so far.
  Subscription OnTrainingPlansUpdated(Listener action);

  /// Reads the patient's newest active plan, and gives it.
  Task<TrainingPlanPtr> LoadTrainingPlansFor(PatientPtr patient);
  /// The patient's earlier plans, the ones that are archived, newest first; none for anyone but a therapist.
  Task<std::vector<TrainingPlanPtr>> LoadArchivedPlansFor(PatientPtr patient);
  /// The plan that the last load, add or archive left; null when there is none or the patient was never loaded.
  TrainingPlanPtr GetActivePlanForPatient(const PatientViewModel& patient) const;
  /// The plan of an answer that should hold one active plan at most; an error is logged when it holds more.
  static TrainingPlanPtr ActivePlanIn(const std::vector<cloud::DocumentSnapshot>& documents, const std::string& refId);
  /// Whether the patient was loaded since the sign-in.
  bool IsLoaded(const PatientViewModel& patient) const;

  /// Archives every active plan of the patient and stores this one as the active plan, in one write: either all of it
  /// happens or none. A failure fails the task and leaves the cache as it was.
  Task<> AddTrainingPlan(PatientPtr patient, TrainingPlanPtr trainingPlan);
  /// Marks the stored plan archived; the object follows once the backend has it.
  Task<> ArchiveTrainingPlan(PatientPtr patient, TrainingPlanPtr trainingPlan);
  /// Archives every active plan of the patient, and then loads the patient again.
  Task<> UnassignPlanForPatient(PatientPtr patient);

 private:
  void DoOnAwake() override;
  void OnUserChanged(const app::UserData* user);
  void Cache(const std::string& refId, TrainingPlanPtr plan);
  /// The patient's stored record tells its listeners, so that screens of a linked patient refresh.
  static void NotifyPatient(const PatientViewModel& patient);

  bool isPhysician_ = false;
  std::string userId_;
  std::map<std::string, TrainingPlanPtr> trainingPlans_;  ///< A null entry: loaded, without an active plan.
  Notification<const std::string&, const TrainingPlanPtr&> onTrainingPlansUpdated_;
};

}  // namespace orvessa::people
