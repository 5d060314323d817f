/*
 * Opens and closes the two therapy plan screens on the screen stack, handing an opened screen its
 * patient and, for the details, a training plan as well.
 */
#include "screens/plans/therapy_plan_controller.h"
#include "screens/plans/therapy_plan_details_controller.h"
#include "screens/stack/app_screens_manager.h"

namespace orvessa::screens {

void AppScreensManager::OpenTherapyPlan(std::shared_ptr<people::PatientViewModel> patient, bool animate) {
  if (!patient) return;
  // OpenScreen may yield nothing, and then no data is loaded.
  if (const auto screen = OpenScreen<TherapyPlanController>(therapyPlanScreen, nullptr, animate)) {
    screen->LoadDateForPatient(std::move(patient));
  }
}

void AppScreensManager::CloseTherapyPlan(bool animate) { CloseScreen<TherapyPlanController>(nullptr, animate); }

void AppScreensManager::OpenTherapyPlanDetails(std::shared_ptr<people::PatientViewModel> patient,
                                               std::shared_ptr<people::TrainingPlan> trainingPlan, bool animate) {
  // Only the patient is required; a null plan is passed on to the details screen.
  if (!patient) return;
  if (const auto screen = OpenScreen<TherapyPlanDetailsController>(therapyPlanDetailsScreen, nullptr, animate)) {
    screen->LoadDateForPatient(std::move(patient), std::move(trainingPlan));
  }
}

void AppScreensManager::CloseTherapyPlanDetails(bool animate) {
  CloseScreen<TherapyPlanDetailsController>(nullptr, animate);
}

}  // namespace orvessa::screens
