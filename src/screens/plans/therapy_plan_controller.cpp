/*
 * Shows one patient's active plan and leads to the editor, to unassigning and to the earlier
 * plans. LoadDateForPatient sets the patient; until then UpdateUI, OpenEditor and LoadPlans return
 * at once. UpdateUI redraws from the plan manager's current state and from earlierPlans_, while
 * LoadPlans fetches in the background and then calls UpdateUI again. Events from the patient and
 * plan managers lead to the same redraw while the screen is enabled.
 */
#include "screens/plans/therapy_plan_controller.h"

#include "app/analytics/analytics_manager.h"
#include "people/patients/patient_data_manager.h"
#include "people/plans/training_plan_manager.h"
#include "screens/plans/plan_picker_popup.h"
#include "screens/stack/app_screens_manager.h"
#include "screens/widgets/ready_text.h"

namespace orvessa::screens {
namespace {

using people::TrainingPlanManager;

// Both overloads accept an unset reference, so UpdateUI can run on a layout that lacks some of the
// controls.
void Show(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
void Show(const Ref<Button>& button, bool shown) {
  if (button) button->Object().SetActive(shown);
}

}  // namespace

void TherapyPlanController::OnCreate() {
  if (backBtn) Keep(backBtn->onClick.Add([this] { OnBackButtonPressed(); }));
  if (newPlanBtn) Keep(newPlanBtn->onClick.Add([this] { OpenEditor(nullptr); }));
  for (const Ref<Button>& unused : {activePlanLayoutBtn, assignBtn}) {
    if (unused) Keep(unused->onClick.Add([] { Log::Error("This should not be called"); }));
  }
  if (unassignBtn) Keep(unassignBtn->onClick.Add([this] { OnUnassignClicked(); }));
  if (earlierPlansBtn) Keep(earlierPlansBtn->onClick.Add([this] { OpenEarlierPlans(); }));
}

void TherapyPlanController::OnEnable() {
  app::AnalyticsManager::TrackScreenOpenEvent("therapyPlan");
  if (const auto patients = people::PatientDataManager::Instance()) {
    KeepWhileEnabled(patients->OnPatientDataChanged(
        [this](const std::vector<people::PatientData>& records) { OnPatientDataChanged(records); }));
  }
  // The editor above this screen saves or ends the plan.
  if (const auto manager = TrainingPlanManager::Instance()) {
    KeepWhileEnabled(manager->OnTrainingPlansUpdated([this](const std::string& refId, const people::TrainingPlanPtr&) {
      // Updates for other patients are ignored by comparing ids.
      if (patient_ && patient_->GetRefId() == refId) UpdateUI();
    }));
  }
  UpdateUI();
}

void TherapyPlanController::OnDisable() { app::AnalyticsManager::TrackScreenCloseEvent("therapyPlan"); }

void TherapyPlanController::LoadDateForPatient(people::PatientPtr patient) {
  patient_ = std::move(patient);
  // Emptied before UpdateUI, or the earlier-plans button would go on offering the previous
  // patient's plans until the load ends.
  earlierPlans_.clear();
  UpdateUI();
  // Not awaited: the screen first shows what the manager already holds and is drawn again when the
  // plans arrive.
  if (patient_) LoadPlans();
}

void TherapyPlanController::OnBackButtonPressed() {
  if (const auto stack = AppScreensManager::GetAppScreensManager()) stack->CloseTherapyPlan(true);
}

void TherapyPlanController::UpdateUI() {
  if (!patient_) return;
  const auto manager = TrainingPlanManager::Instance();
  activePlan_ = manager ? manager->GetActivePlanForPatient(*patient_) : nullptr;
  Show(assignBtn, !activePlan_);
  Show(unassignBtn, activePlan_ != nullptr);
  if (screenTitle) ShowReadyText(*screenTitle, patient_->DisplayName());
  Show(activePlanPlaceHolderTmp, !activePlan_);
  if (activePlanTmp) activePlanTmp->Object().SetActive(activePlan_ != nullptr);
  // The row is built anew on each update, so the old one has to go first or the list would grow.
  if (plans) plans->DestroyChildren();
  if (activePlanTmp) ShowReadyText(*activePlanTmp, activePlan_ ? activePlan_->title : "");
  // A plan that is already archived still fills the title but gets no row to open it by.
  if (activePlan_ && !activePlan_->IsArchived() && plans && planListItemPrefab) {
    auto& row = Instantiate(planListItemPrefab, plans.Get()).Get<PlanListItem>();
    // The callback holds its own reference to the plan, so a click opens the plan the row shows
    // even if activePlan_ has changed since.
    row.UpdateUi(activePlan_, [self = Ref(this), plan = activePlan_] {
      if (self) self->OpenEditor(plan);
    });
  }
  Show(earlierPlansBtn, !earlierPlans_.empty());
}

void TherapyPlanController::OpenEditor(people::TrainingPlanPtr plan) const {
  if (!patient_) return;
  if (const auto stack = AppScreensManager::GetAppScreensManager()) {
    stack->OpenTherapyPlanDetails(patient_, std::move(plan), true);
  }
}

Task<> TherapyPlanController::OnUnassignClicked() {
  if (!patient_) co_return;
  // Disabled while the request runs, so that a second click does not start another; success and
  // failure both enable it again.
  if (unassignBtn) unassignBtn->SetInteractable(false);
  try {
    co_await TrainingPlanManager::Instance()->UnassignPlanForPatient(patient_);
    activePlan_ = nullptr;
    UpdateUI();
    app::AnalyticsManager::TrackEvent("patient-therapy-unassign");
  } catch (const std::exception& error) {
    Log::Error("Failed to unassign plan{}", error.what());
    if (unassignBtn) unassignBtn->SetInteractable(true);
    co_return;
  }
  if (unassignBtn) unassignBtn->SetInteractable(true);
  // The ended plan is an earlier one now.
  co_await LoadPlans();
}

Task<> TherapyPlanController::LoadPlans() {
  if (!patient_) co_return;
  // If load 1 is still waiting when a second call raises loads_ to 2, load 1 finds 1 != 2 on its
  // return and drops its result, so it cannot overwrite the newer list.
  const int load = ++loads_;
  // The local copy keeps both requests on the same patient even if patient_ is replaced between
  // them.
  const people::PatientPtr patient = patient_;
  try {
    const auto manager = TrainingPlanManager::Instance();
    co_await manager->LoadTrainingPlansFor(patient);
    std::vector<people::TrainingPlanPtr> earlier = co_await manager->LoadArchivedPlansFor(patient);
    if (load != loads_) co_return;
    earlierPlans_ = std::move(earlier);
    UpdateUI();
  } catch (const std::exception& error) {
    // An overtaken load fails without a log entry, because its result would have been dropped as
    // well.
    if (load == loads_) Log::Error("Failed to load training plan{}", error.what());
  }
}

void TherapyPlanController::OnPatientDataChanged(const std::vector<people::PatientData>& patients) {
  if (!patient_) return;
  // The records can belong to other patients; the plans are read again only if one of them has
  // this patient's id.
  const bool mine = std::ranges::any_of(
      patients, [&](const people::PatientData& record) { return record.refId == patient_->GetRefId(); });
  if (!mine) return;
  UpdateUI();
  LoadPlans();
}

void TherapyPlanController::OpenEarlierPlans() {
  if (!plansPickerPopup || earlierPlans_.empty()) return;
  auto& picker = Instantiate(plansPickerPopup, &Object()).Get<PlanPickerPopup>();
  picker.PopulateList(earlierPlans_, [self = Ref(this)](people::TrainingPlanPtr chosen) {
    // The choice arrives later, so the callback checks that this controller still exists and that
    // a plan was really chosen.
    if (!self || !chosen) return;
    // A new plan with the earlier one's content: the earlier plan itself stays as it was stored.
    auto plan = std::make_shared<people::TrainingPlan>(chosen->Clone());
    // Id and status are changed on the clone before the editor gets it, so the plan held in
    // earlierPlans_ keeps its own.
    plan->trainingPlanId.clear();
    plan->status = people::TrainingPlanStatus::Active;
    app::AnalyticsManager::TrackEvent("patient-therapy-from-earlier-plan");
    self->OpenEditor(std::move(plan));
  });
}

}  // namespace orvessa::screens
