/*
 * Adds the people managers to one scene object. The calls run from top to bottom and fix the order
 * in which the managers are added, so a new manager must come after those it relies on.
 */
#include "people/people_services.h"

#include "people/alerts/user_alert_manager.h"
#include "people/missions/user_mission_manager.h"
#include "people/patients/patient_data_manager.h"
#include "people/plans/training_plan_manager.h"
#include "people/progress/basic_progress_manager.h"
#include "people/statistics/user_statistics_manager.h"

namespace orvessa::people {

void AddPeopleServices(SceneObject& bundle) {
  bundle.Add<PatientDataManager>();
  bundle.Add<TrainingPlanManager>();
  bundle.Add<BasicProgressManager>();
  bundle.Add<UserMissionManager>();
  bundle.Add<UserStatisticsManager>();
  bundle.Add<UserAlertManager>();
}

}  // namespace orvessa::people
