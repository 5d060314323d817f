/*
 * Edits one therapy plan on a working copy and stores or archives it through the plan manager.
 * LoadDateForPatient clones the given plan into plan_ and keeps the given one as originalPlan_;
 * sliders, toggles and pickers then write to plan_ and call MarkChanged. The skills come first in
 * the chain: they decide which games fit, the activities are filtered after the games, and the
 * assessment and focus sections are checked against them again. Saving hands over a further copy
 * without an id, so neither a failed save nor leaving the screen alters the original. Whether
 * saving is possible is read from the text of the skills summary.
 */
#include "screens/plans/therapy_plan_details_controller.h"

#include <algorithm>

#include "app/access/app_access_manager.h"
#include "app/analytics/analytics_manager.h"
#include "app/dialogs/dialog_manager.h"
#include "app/dialogs/predefined_dialogs.h"
#include "catalog/catalog_manager.h"
#include "catalog/localization/localization_manager.h"
#include "catalog/metadata/metadata_service.h"
#include "people/plans/training_plan_manager.h"
#include "platform/core/number_text.h"
#include "platform/core/strings.h"
#include "platform/core/text_template.h"
#include "screens/onboarding/onboarding.h"
#include "screens/plans/activities_picker_popup.h"
#include "screens/plans/games_picker_popup.h"
#include "screens/plans/plan_content.h"
#include "screens/plans/skills_picker_popup.h"
#include "screens/popups/loaders.h"
#include "screens/stack/app_screens_manager.h"
#include "screens/widgets/ready_text.h"

namespace orvessa::screens {
namespace {

using catalog::LocalizationManager;
using people::TrainingPlanManager;
using LevelStatus = people::TrainingPlanLevelSpec::LevelStatus;

// These bounds limit what the difficulty slider is given: a plan with 0 is shown as 1 and one with
// 9 as 5.
constexpr int kLeastDifficulty = 1;
constexpr int kMostDifficulty = 5;

// Returns null when there is no access manager; the callers test for that and then treat the
// feature as not available.
const app::AppAccess* Access() {
  const auto manager = app::AppAccessManager::Instance();
  return manager ? &manager->AppAccess() : nullptr;
}

// Text and placeholder are shown in turn: an empty text hides the summary and brings up the
// placeholder. The text is written even when it is empty, because IsValid reads the skills summary
// back from the control.
void ShowSummary(const Ref<Text>& summary, const Ref<SceneObject>& placeholder, const std::string& text) {
  if (summary) {
    ShowReadyText(*summary, text);
    summary->Object().SetActive(!text.empty());
  }
  if (placeholder) placeholder->SetActive(text.empty());
}

void ShowLoader(bool shown) {
  const auto loader = LoaderScreenController::Instance();
  if (!loader) return;
  if (shown) {
    loader->ShowLoader();
  } else {
    loader->HideLoader();
  }
}

// Toggles report their value as text. "14" gives 14, while "2.5" gives nothing because cutting it
// to 2 changes the number; text that is not a number gives nothing either.
std::optional<int> ParseWhole(std::string_view text) {
  const auto number = ParseFloat(text);
  if (!number || *number != static_cast<float>(static_cast<int>(*number))) return std::nullopt;
  return static_cast<int>(*number);
}

}  // namespace

void TherapyPlanSectionOptionalController::SetInteractable(bool interactable) {
  // The state is remembered even when there is no canvas group to show it on.
  interactable_ = interactable;
  if (!canvasGroup) return;
  canvasGroup->alpha = interactable ? activeOpacity : inactiveOpacity;
  canvasGroup->interactable = interactable;
}

// The number serves both as the toggle's value and as the plan's assessmentsPerWeek, so a changed
// number here no longer matches plans stored with the old one. UpdateAssessments sets the same 3
// for patients in a study.
int TherapyPlanDetailsController::PlacementFrequencyToValue(PlacementFrequency frequency) {
  return frequency == PlacementFrequency::On ? 3 : 0;
}
// As with the placement values, these numbers go into the plan and also identify the toggle's
// options. A plan with 10 a week would match none of 0, 14 and 28.
int TherapyPlanDetailsController::FocusLevelFrequencyToValue(FocusLevelFrequency frequency) {
  switch (frequency) {
    case FocusLevelFrequency::Occasional:
      return 14;
    case FocusLevelFrequency::Often:
      return 28;
    default:
      return 0;
  }
}
// Returns a localization key and not the text to display; the same holds for the focus level
// variant.
std::string TherapyPlanDetailsController::PlacementFrequencyLocalization(PlacementFrequency frequency) {
  return frequency == PlacementFrequency::On ? "settings_on" : "settings_off";
}
std::string TherapyPlanDetailsController::FocusLevelFrequencyLocalization(FocusLevelFrequency frequency) {
  switch (frequency) {
    case FocusLevelFrequency::Occasional:
      return "placement_frequency_occasional";
    case FocusLevelFrequency::Often:
      return "placement_frequency_often";
    default:
      return "placement_frequency_off";
  }
}

void TherapyPlanDetailsController::OnCreate() {
  // While the tour waits for the save, saving is the only way out.
  const auto tour = OnBoardingManager::Instance();
  if (tour && backBtn && tour->IsPendingUseCase(UseCase::PatientsTherapySave)) backBtn->Object().SetActive(false);
  const std::vector<std::pair<Ref<Button>, std::function<void()>>> wiring{{backBtn, [this] { OnBackClicked(); }},
                                                                          {saveBtn, [this] { OnSaveClicked(); }},
                                                                          {deleteBtn, [this] { OnDeleteClicked(); }},
                                                                          {skillsBtn, [this] { OpenSkills(); }},
                                                                          {gamesBtn, [this] { OpenGames(); }},
                                                                          {activitiesBtn, [this] { OpenActivities(); }},
                                                                          {difficultyInfoBtn, [] {
                                                                             app::PredefinedDialogs::ShowInfoDialog(
                                                                                 "therapy_plan_min_difficulty_label",
                                                                                 "therapy_plan_min_difficulty_info");
                                                                           }}};
  // A button that the layout does not have is skipped, so the others still work.
  for (const auto& [button, action] : wiring) {
    if (button) Keep(button->onClick.Add(action));
  }
  // Wires one slider to one number of the plan. The field function is called on each event and not
  // once here, because LoadDateForPatient replaces plan_ and a reference taken now would point
  // into the old plan.
  const auto onSlider = [this](Ref<level::SliderValueController> slider, auto field, const char* event) {
    if (!slider) return;
    Keep(slider->OnValueChanged().Add([this, field, event](float value) {
      if (!plan_) return;
      int& stored = field(*plan_);
      // The fraction is cut off, so a slider at 3.7 stores 3. Movement within the same whole
      // number is not an edit, and neither is UpdateUI setting the slider to what the plan already
      // holds.
      const int whole = static_cast<int>(value);
      if (whole == stored) return;
      stored = whole;
      MarkChanged();
      // An event name without characters sends nothing to analytics, though the change itself is
      // still stored and marked.
      if (*event) app::AnalyticsManager::TrackEvent(event);
    }));
  };
  // The schedule is used without a check here; LoadDateForPatient makes sure that a plan has one.
  onSlider(daysSlider, [](people::TrainingPlan& plan) -> int& { return plan.schedule->sessionsPerWeek; }, "");
  onSlider(
      minDifficultySlider, [](people::TrainingPlan& plan) -> int& { return plan.minDifficulty; },
      "patient-therapy-min-difficulty-changed");
  onSlider(
      durationSlider, [](people::TrainingPlan& plan) -> int& { return plan.schedule->sessionLength; },
      "patient-therapy-duration-changed");

  if (placementToggle) {
    std::vector<catalog::ParamValue> options;
    for (const PlacementFrequency each : {PlacementFrequency::Off, PlacementFrequency::On}) {
      options.push_back({PlacementFrequencyLocalization(each), std::to_string(PlacementFrequencyToValue(each))});
    }
    placementToggle->UpdateToggles(std::move(options));
    Keep(placementToggle->OnToggleValueChangedEvent.Add([this](const std::string& text) {
      const auto value = ParseWhole(text);
      // Text that is no whole number is ignored, and so is the value the plan already has, which
      // keeps UpdateAssessments from causing an edit when it sets the toggle.
      if (!plan_ || !value || *value == plan_->assessmentsPerWeek) return;
      plan_->assessmentsPerWeek = *value;
      // The flag follows the number: 3 switches assessments on and 0 switches them off.
      plan_->assessmentsEnabled = *value > 0;
      MarkChanged();
    }));
  }
  if (focusLevelContainer) {
    const app::AppAccess* access = Access();
    // Access decides here whether the section is visible at all; UpdateFocusLevels later decides
    // whether it can be used with the chosen skills.
    focusLevelContainer->Object().SetActive(access && access->HasFocusLevelsInPlan());
  }
  if (focusLevelMultiToggle) {
    std::vector<catalog::ParamValue> options;
    for (const FocusLevelFrequency each :
         {FocusLevelFrequency::Off, FocusLevelFrequency::Occasional, FocusLevelFrequency::Often}) {
      options.push_back({FocusLevelFrequencyLocalization(each), std::to_string(FocusLevelFrequencyToValue(each))});
    }
    focusLevelMultiToggle->UpdateToggles(std::move(options));
    Keep(focusLevelMultiToggle->OnToggleValueChangedEvent.Add([this](const std::string& text) {
      const auto value = ParseWhole(text);
      // The same rule as for the placement toggle: a value that cannot be read or has not changed
      // leaves the plan untouched.
      if (!plan_ || !value || *value == plan_->focusLevelsPerWeek) return;
      plan_->focusLevelsPerWeek = *value;
      plan_->focusLevelsEnabled = *value > 0;
      MarkChanged();
    }));
  }
}

void TherapyPlanDetailsController::OnEnable() { app::AnalyticsManager::TrackScreenOpenEvent("therapyPlanDetails"); }
void TherapyPlanDetailsController::OnDisable() { app::AnalyticsManager::TrackScreenCloseEvent("therapyPlanDetails"); }

void TherapyPlanDetailsController::OnFrame() {
  // Asked on every frame, so the code that changes the skills need not update the button itself.
  if (saveBtn) saveBtn->SetInteractable(IsValid());
}

// The summary lists skills with a priority other than 0 that the metadata knows, so its text
// stands for "at least one skill chosen". A plan whose skills are all at 0 has an empty summary
// and cannot be saved. This holds only as long as UpdateSkillsSummary runs after each change of
// the skills.
bool TherapyPlanDetailsController::IsValid() const { return skillsSummaryTmp && !skillsSummaryTmp->GetText().empty(); }

void TherapyPlanDetailsController::LoadDateForPatient(people::PatientPtr patient,
                                                      people::TrainingPlanPtr trainingPlan) {
  patient_ = std::move(patient);
  originalPlan_ = std::move(trainingPlan);
  // Edits go to a clone, so the caller's plan stays as it was if the user leaves without saving.
  // Without a given plan the editor starts from a default one with a title and a schedule.
  plan_ = std::make_shared<people::TrainingPlan>(
      originalPlan_ ? originalPlan_->Clone()
                    : people::TrainingPlan{.title = TrainingPlanManager::DEFAULT_TRAINING_PLAN_NAME,
                                           .schedule = people::TrainingPlanSchedule()});
  // A given plan can come without a schedule, and the sliders and UpdateUI use it unchecked.
  if (!plan_->schedule) plan_->schedule = people::TrainingPlanSchedule();
  // Reset before UpdateUI and not after it: UpdateAssessments and UpdateFocusLevels can call
  // MarkChanged when they bring the plan's flags in line with the current access and skills.
  planContentChanged_ = false;
  if (deleteBtn) deleteBtn->Object().SetActive(!IsNewPlan());
  UpdateUI();
}

// Compares ids, with a missing plan counting as an empty id. With no active plan and an edited
// plan that has no id both sides are equal, so OnSaveClicked asks IsNewPlan first.
bool TherapyPlanDetailsController::IsActivePlan() const {
  const auto plans = TrainingPlanManager::Instance();
  const people::TrainingPlanPtr active = plans && patient_ ? plans->GetActivePlanForPatient(*patient_) : nullptr;
  return (active ? active->trainingPlanId : "") == (plan_ ? plan_->trainingPlanId : "");
}

void TherapyPlanDetailsController::CloseScreen() {
  if (const auto stack = AppScreensManager::GetAppScreensManager()) stack->CloseTherapyPlanDetails(true);
}

// Showing the plan.

void TherapyPlanDetailsController::UpdateUI() {
  if (!patient_ || !plan_) return;
  if (screenTitle) ShowReadyText(*screenTitle, patient_->DisplayName());
  UpdateSkillsSummary();
  UpdateGamesSummary();
  UpdateActivitiesSummary();
  if (minDifficultySlider) {
    // The clamp applies to the value handed to the slider; this call does not itself write to the
    // plan.
    minDifficultySlider->SetValue(
        static_cast<float>(std::clamp(plan_->minDifficulty, kLeastDifficulty, kMostDifficulty)));
  }
  if (daysSlider) daysSlider->SetValue(static_cast<float>(plan_->schedule->sessionsPerWeek));
  if (durationSlider) durationSlider->SetValue(static_cast<float>(plan_->schedule->sessionLength));
  UpdateAssessments();
  UpdateFocusLevels();
}

void TherapyPlanDetailsController::UpdateSkillsSummary() {
  std::vector<std::pair<int, std::string>> chosen;
  const auto metadata = catalog::MetadataService::Instance();
  for (const auto& [id, priority] : plan_->skills) {
    // OpenSkills adds the offered skills to the plan with priority 0, so a skill being in the map
    // does not mean that it was chosen.
    if (priority == 0) continue;
    const catalog::Skill* skill = metadata ? metadata->GetSkillById(id) : nullptr;
    if (skill) chosen.emplace_back(priority, skill->info.title.ToString());
  }
  // Highest priority first, and equal ones stay in the order of the map. Skills a, b and c with 1,
  // 3 and 3 are listed as b, c, a.
  std::ranges::stable_sort(chosen, std::greater<>(), &std::pair<int, std::string>::first);
  std::vector<std::string> titles;
  for (const auto& [priority, title] : chosen) titles.push_back(title);
  ShowSummary(skillsSummaryTmp, skillsPlaceholder, Join(titles, ", "));
}

void TherapyPlanDetailsController::UpdateGamesSummary() {
  std::vector<std::string> entries;
  // Goes through the catalog and not through the plan, so the games appear in catalog order and
  // one that the catalog lacks is left out.
  for (const catalog::GameExperience* game : catalog::CatalogManager::GetGameExperiences()) {
    if (!plan_->ContainsGame(game->id)) continue;
    // The number is that of the game's modes in the plan, so a game with two modes ends in " (2)".
    // Looking the game up with at would throw for an absent id, which is why ContainsGame is asked
    // first.
    entries.push_back(LocalizationManager::GetLocalizedStringForKey(game->gameExperienceTitle) +
                      FillTemplate(" ({0})", {plan_->games.at(game->id).modes.size()}));
  }
  ShowSummary(gamesSummaryTmp, gamesPlaceholder, Join(entries, ", "));
}

void TherapyPlanDetailsController::UpdateActivitiesSummary() {
  const auto count = [&](LevelStatus status) {
    return std::ranges::count_if(plan_->levels, [&](const auto& level) { return level.second.status == status; });
  };
  const auto active = count(LevelStatus::Active);
  const auto inactive = count(LevelStatus::Inactive);
  std::string text;
  // Three cases: no levels leave the text empty and show the placeholder, levels without an active
  // one give the "no selected" text, and 3 active with 2 inactive ones give "3/5".
  if (!plan_->levels.empty()) {
    text = active == 0 ? LocalizationManager::GetLocalizedStringForKey("therapy_plan_activities_no_selected")
                       : FillTemplate(LocalizationManager::GetLocalizedStringForKey("therapy_plan_activities_selected"),
                                      {std::to_string(active) + "/" + std::to_string(active + inactive)});
  }
  ShowSummary(activitiesSummaryTmp, activitiesPlaceholder, text);
}

void TherapyPlanDetailsController::UpdateAssessments() {
  const app::AppAccess* access = Access();
  // A patient in a study never has the section available, so the first branch below is not taken
  // for them.
  const bool available = catalog::CatalogManager::HasAssessmentLevels() && access &&
                         access->HasPlacementLevelsInPlan() && !patient_->IsInStudy();
  const bool fits = plan_->PlanHasValidAssessmentSkills();
  if (placementToggle) {
    // Numbers below 1 are shown as "0", the value of the Off option.
    placementToggle->SetValue(plan_->assessmentsPerWeek < 1 ? "0" : std::to_string(plan_->assessmentsPerWeek));
  }
  if (available && fits) {
    // The exchange sets the flag and returns the old one, so the plan is marked as changed only
    // when the flag really flips. The same pattern is used in the branches below.
    if (!std::exchange(plan_->assessmentsEnabled, true)) MarkChanged();
  } else if (patient_->IsInStudy()) {
    if (!std::exchange(plan_->assessmentsEnabled, true)) MarkChanged();
    // In a study the frequency is fixed at 3 a week whatever the plan held, and the section is
    // hidden below, so the user cannot choose another.
    plan_->assessmentsPerWeek = 3;
  } else if (std::exchange(plan_->assessmentsEnabled, false)) {
    MarkChanged();
  }
  if (placementContainer) {
    // Hidden when assessments are not available at all, but shown greyed out when only the chosen
    // skills do not fit.
    placementContainer->Object().SetActive(available);
    placementContainer->SetInteractable(available && fits);
  }
}

void TherapyPlanDetailsController::UpdateFocusLevels() {
  const app::AppAccess* access = Access();
  // Both the chosen skills and the account's access have to allow focus levels.
  const bool fits = plan_->PlanSupportsFocusMetrics() && access && access->HasFocusLevelsInPlan();
  if (focusLevelMultiToggle) {
    focusLevelMultiToggle->SetValue(plan_->focusLevelsPerWeek < 0 ? "0" : std::to_string(plan_->focusLevelsPerWeek));
  }
  // The flag is set to whatever fits, and comparing it with the old value limits MarkChanged to a
  // real change.
  if (std::exchange(plan_->focusLevelsEnabled, fits) != fits) MarkChanged();
  if (focusLevelContainer) focusLevelContainer->SetInteractable(fits);
}

// The pickers.

void TherapyPlanDetailsController::OpenSkills() {
  if (!plan_) return;
  auto& picker = Instantiate(skillsPickerPopupPrefab, &Object()).Get<SkillsPickerPopup>();
  if (const auto metadata = catalog::MetadataService::Instance()) {
    // Adds the offered skills that the plan lacks, so the picker has a row for them too.
    // try_emplace leaves an existing entry alone: a skill already at 2 stays at 2.
    for (const catalog::Skill& skill : metadata->GetAllSkills(true)) plan_->skills.try_emplace(skill.id, 0);
  }
  picker.PopulateUI(plan_->skills);
  // The picker answers later, so the callback holds a reference that it can test instead of a bare
  // this.
  picker.OnSelectionCompleted = [self = Ref(this)](std::map<std::string, int> skills) {
    if (self) self->OnSkillsSelectionCompleted(std::move(skills));
  };
  app::AnalyticsManager::TrackEvent("patient-therapy-skills-open");
}

void TherapyPlanDetailsController::OnSkillsSelectionCompleted(std::map<std::string, int> skills) {
  Log::Info("OnSkillsSelectionCompleted");
  // Has to be compared before the next line replaces the plan's skills, or the two would always be
  // equal.
  const bool same = PlanContent::IsSelectedSkillsEquals(plan_->skills, skills);
  plan_->skills = std::move(skills);
  MarkChanged();
  // Both checks depend on the chosen skills, so they run once the new ones are in the plan and
  // before any question about the games.
  UpdateAssessments();
  UpdateFocusLevels();
  // With no games in the plan there is no choice to lose, so they are matched to the skills
  // without asking. If games exist and the skills differ, the user decides, and answering no keeps
  // the games and refreshes only the skills summary.
  if (plan_->games.empty()) {
    UpdatePlanOnSkillChange(true);
  } else if (same) {
    UpdateSkillsSummary();
  } else {
    app::DialogManager::Open({.title = "therapy_plan_should_update_games_by_skills_title",
                              .body = "therapy_plan_should_update_games_by_skills_body",
                              .positiveLabel = "dialog_button_yes",
                              .negativeLabel = "dialog_button_no",
                              .positiveAction =
                                  [self = Ref(this)] {
                                    if (self) self->UpdatePlanOnSkillChange(true);
                                  },
                              .negativeAction =
                                  [self = Ref(this)] {
                                    if (self) self->UpdateSkillsSummary();
                                  }});
  }
  app::AnalyticsManager::TrackEvent("patient-therapy-skills-done");
}

void TherapyPlanDetailsController::UpdatePlanOnSkillChange(bool matchGamesToSkills) {
  UpdateSkillsSummary();
  if (!matchGamesToSkills) return;
  // The order matters: the activities are filtered from the plan as FilterGames leaves it, and
  // each summary is drawn after its part of the plan has changed.
  PlanContent::FilterGames(*plan_, *patient_);
  UpdateGamesSummary();
  PlanContent::FilterActivities(*plan_);
  UpdateActivitiesSummary();
}

void TherapyPlanDetailsController::OpenGames() {
  if (!plan_) return;
  // Without a game mode that matches the skills the picker would have nothing to offer, so the
  // dialog leads to the skills picker instead. The games picker does not open by itself
  // afterwards.
  if (plan_->GetGameModesMatchingSkillSelection().empty()) {
    app::DialogManager::Open({.title = "therapy_plan_skills_are_not_selected_title",
                              .body = "therapy_plan_skills_are_not_selected_body",
                              .positiveLabel = "dialog_button_ok",
                              .negativeLabel = "dialog_button_cancel",
                              .positiveAction = [self = Ref(this)] {
                                if (self) self->OpenSkills();
                              }});
    return;
  }
  auto& picker = Instantiate(gamesPickerPopupPrefab, &Object()).Get<GamesPickerPopup>();
  picker.PopulateUI(catalog::CatalogManager::GetGameExperiences(), *plan_, patient_);
  picker.OnSelectionCompleted = [self = Ref(this)](std::map<std::string, people::TrainingPlanGameSpec> games) {
    if (self) self->OnGamesSelectionCompleted(std::move(games));
  };
  app::AnalyticsManager::TrackEvent("patient-therapy-games-open");
}

void TherapyPlanDetailsController::OnGamesSelectionCompleted(
    std::map<std::string, people::TrainingPlanGameSpec> selectedGames) {
  Log::Info("OnGamesSelectionCompleted");
  plan_->SetGames(std::move(selectedGames), *patient_);
  UpdateGamesSummary();
  // Runs after SetGames, so that the activities are filtered against the new games and not the old
  // ones.
  PlanContent::FilterActivities(*plan_);
  UpdateActivitiesSummary();
  MarkChanged();
  app::AnalyticsManager::TrackEvent("patient-therapy-games-done");
}

void TherapyPlanDetailsController::OpenActivities() {
  // With no levels in the plan there is nothing to pick from, and the click has no effect.
  if (!plan_ || plan_->levels.empty()) return;
  auto& picker = Instantiate(activitiesPickerPopup, &Object()).Get<ActivitiesPickerPopup>();
  picker.PopulateUI(*plan_);
  picker.OnSelectionCompleted = [self = Ref(this)](std::map<std::string, people::TrainingPlanLevelSpec> levels) {
    if (self) self->OnActivitiesSelectionCompleted(std::move(levels));
  };
}

void TherapyPlanDetailsController::OnActivitiesSelectionCompleted(
    std::map<std::string, people::TrainingPlanLevelSpec> levels) {
  Log::Info("OnActivitiesSelectionCompleted");
  plan_->levels = std::move(levels);
  UpdateActivitiesSummary();
  MarkChanged();
}

// Saving, deleting and leaving.

void TherapyPlanDetailsController::OnSaveClicked() {
  // Checked again here, because the button is only updated once per frame and can lag behind the
  // summary.
  if (!IsValid()) return;
  // The user is asked only when a stored plan that is currently the active one has been changed. A
  // new plan, one that is not active or one without changes is stored at once.
  if (IsNewPlan() || !IsActivePlan() || !originalPlan_ || !planContentChanged_) {
    StorePlan();
    return;
  }
  app::DialogManager::Open({.title = "therapy_plan_confirmation_change_current_title",
                            .body = "therapy_plan_confirmation_change_current_body",
                            .positiveLabel = "therapy_plan_confirmation_confirm_btn",
                            .negativeLabel = "therapy_plan_confirmation_confirm_cancel",
                            .positiveAction = [self = Ref(this)] {
                              if (self) self->StorePlan();
                            }});
}

Task<> TherapyPlanDetailsController::StorePlan() {
  // The button is hidden while the request runs, so the plan cannot be saved twice. Only a failure
  // brings it back, since success closes the screen.
  if (saveBtn) saveBtn->Object().SetActive(false);
  if (loadingSpinner) loadingSpinner->SetActive(true);
  ShowLoader(true);
  // A plan of its own, so that a failed save leaves the copy on screen as it was.
  const auto stored = std::make_shared<people::TrainingPlan>(*plan_);
  // Without its id the plan is handed to AddTrainingPlan as one of its own and not under the id of
  // the plan it was edited from.
  stored->trainingPlanId.clear();
  try {
    co_await TrainingPlanManager::Instance()->AddTrainingPlan(patient_, stored);
    // Both outcomes hide the loader, which is reached through a shared instance and so would not
    // go away with this screen.
    ShowLoader(false);
    CloseScreen();
    app::AnalyticsManager::TrackEvent("patient-therapy-save");
  } catch (const std::exception& error) {
    ShowLoader(false);
    app::AnalyticsManager::TrackEvent("patient-therapy-save-failed");
    if (saveBtn) saveBtn->Object().SetActive(true);
    if (loadingSpinner) loadingSpinner->SetActive(false);
    Log::Error("Failed to add training plan{}", error.what());
  }
}

void TherapyPlanDetailsController::OnDeleteClicked() {
  // A plan that was never stored has nothing to archive.
  if (IsNewPlan()) return CloseScreen();
  // Nothing is archived until the user confirms; cancelling leaves both the plan and the screen as
  // they are.
  app::DialogManager::Open({.title = "therapy_plan_delete_confirmation_title",
                            .body = "therapy_plan_delete_confirmation_body",
                            .positiveLabel = "dialog_button_delete",
                            .negativeLabel = "dialog_button_cancel",
                            .positiveAction =
                                [self = Ref(this)] {
                                  if (self) self->ArchivePlan();
                                },
                            .useWarningPositiveLabelColor = true});
}

Task<> TherapyPlanDetailsController::ArchivePlan() {
  // The screen closes only after the request has succeeded; on failure it stays open with the
  // edits in place, and the error is logged.
  try {
    // The given plan is archived, so that the cache and the listeners learn of it.
    co_await TrainingPlanManager::Instance()->ArchiveTrainingPlan(patient_, originalPlan_ ? originalPlan_ : plan_);
    CloseScreen();
  } catch (const std::exception& error) {
    Log::Error("Failed to delete training plan{}", error.what());
  }
}

void TherapyPlanDetailsController::OnBackClicked() {
  // Leaves without a question when nothing changed, and also for a plan that was opened without an
  // original, even if it has been edited.
  if (!originalPlan_ || !planContentChanged_) {
    app::AnalyticsManager::TrackEvent("patient-therapy-cancel");
    return CloseScreen();
  }
  app::DialogManager::Open({.title = "therapy_plan_unsaved_confirmation_title",
                            .body = "therapy_plan_unsaved_confirmation_body",
                            .positiveLabel = "therapy_plan_unsaved_confirmation_discard_btn",
                            .negativeLabel = "therapy_plan_unsaved_confirmation_cancel_btn",
                            .positiveAction = [self = Ref(this)] {
                              // Discarding needs no undo step, since the edits exist only in
                              // plan_. The cancel event is sent here and not when the dialog
                              // opens, so staying on the screen is not counted.
                              if (!self) return;
                              app::AnalyticsManager::TrackEvent("patient-therapy-cancel");
                              self->CloseScreen();
                            }});
}

}  // namespace orvessa::screens
