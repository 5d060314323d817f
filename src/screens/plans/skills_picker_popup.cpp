/*
 * Fills a popup with a row for each known skill of a plan, filters the rows by category and
 * collects the chosen priorities. PopulateUI copies the given priorities into selectedSkills_,
 * builds the rows and records their number in rowCount_; a row then reports a change through its
 * callback to OnPriorityChanged, which updates the same map. ShowCategory works from rowCount_, so
 * a filter has an effect on the rows only after PopulateUI has run. The map also decides whether
 * Done can be pressed, and some actions complete steps of the onboarding tour.
 */
#include "screens/plans/skills_picker_popup.h"

#include <algorithm>

#include "app/analytics/analytics_manager.h"
#include "app/dialogs/predefined_dialogs.h"
#include "catalog/localization/localization_manager.h"
#include "catalog/metadata/metadata_service.h"
#include "screens/onboarding/onboarding.h"
#include "screens/widgets/ready_text.h"
#include "util/scene/transform_extensions.h"

namespace orvessa::screens {

void SkillListItem::OnCreate() {
  if (infoBtn)
    Keep(infoBtn->onClick.Add([this] {
      if (!skill_.skillMeta) return;
      app::PredefinedDialogs::ShowInfoDialog(skill_.skillMeta->info.title.ToString(),
                                             skill_.skillMeta->info.info.ToString(), nullptr, "dialog_button_ok",
                                             false);
    }));
}

void SkillListItem::UpdateUI(SkillViewModel skill, std::function<void(const SkillViewModel&, Priority)> onChanged) {
  skill_ = skill;
  onPriorityChanged_ = std::move(onChanged);
  if (title && skill_.skillMeta) ShowReadyText(*title, skill_.skillMeta->info.title.ToString());
  if (!priority) return;
  // The priority is set before the new listener is added, so that listener does not hear of the
  // row's own starting value.
  priority->SetPriority(skill_.skillPriority);
  priorityListener_ = priority->OnPriorityChanged.Add([this](Priority chosen) {
    // The row's copy is updated first, so the view model handed on carries the new priority too.
    skill_.skillPriority = chosen;
    if (onPriorityChanged_) onPriorityChanged_(skill_, chosen);
  });
}

void SkillsPickerPopup::OnCreate() {
  PickerPopup::OnCreate();
  if (!filter) return;
  const auto metadata = catalog::MetadataService::Instance();
  std::vector<catalog::ParamValue> options{
      {catalog::LocalizationManager::GetLocalizedStringForKey("therapy_plan_skills_filter_all"), ""}};
  if (metadata) {
    const auto& skillsOffered = metadata->GetAllSkills(true);
    for (const catalog::SkillCategory& category : metadata->GetAllCategories()) {
      // A category that no offered skill belongs to gets no toggle, since choosing it would match
      // none of them.
      const bool used =
          std::ranges::any_of(skillsOffered, [&](const catalog::Skill& s) { return s.category == category.id; });
      if (used) options.push_back({category.info.title.ToString(), category.id});
    }
  }
  filter->UpdateToggles(std::move(options));
  Keep(filter->OnToggleValueChangedEvent.Add([this](const std::string& value) { OnFilterChanged(value); }));
  filter->SetValue("");
}

void SkillsPickerPopup::PopulateUI(const std::map<std::string, int>& planSkills) {
  const auto metadata = catalog::MetadataService::Instance();
  if (!metadata || !skills) return;
  std::vector<std::pair<std::string, int>> ordered(planSkills.begin(), planSkills.end());
  // An unknown or untitled skill sorts as "ZZ", behind a title such as "Memory"; the stable sort
  // leaves equal titles in id order.
  const auto titleOf = [&](const std::string& id) {
    const catalog::Skill* skill = metadata->GetSkillById(id);
    const std::string title = skill ? skill->info.title.ToString() : "";
    return title.empty() ? std::string("ZZ") : title;
  };
  std::ranges::stable_sort(ordered, {}, [&](const auto& entry) { return titleOf(entry.first); });
  int position = 0;
  for (const auto& [id, priorityValue] : ordered) {
    const catalog::Skill* skill = metadata->GetSkillById(id);
    // An id that the metadata does not know gets no row, uses up no position and is not copied
    // into selectedSkills_.
    if (!skill) continue;
    // The map takes the number as stored while the row gets a clamped one: a stored 5 shows as 3
    // and stays 5 in the map until the row reports a change.
    selectedSkills_[id] = priorityValue;
    const Ref<SceneObject> row = util::TransformExtensions::GetOrInstantiateChildAtPosition(*skills, position++);
    row->SetActive(true);
    row->Get<SkillListItem>().UpdateUI({skill, static_cast<Priority>(std::clamp(priorityValue, 0, 3))},
                                       [this](const SkillViewModel& s, Priority p) { OnPriorityChanged(s, p); });
  }
  // Must be set before ShowCategory, which goes through the first rowCount_ children.
  rowCount_ = position;
  util::TransformExtensions::HideChildren(*skills, position);
  // The loop above activated all the filled rows, so the current filter has to be applied again.
  if (filter) ShowCategory(filter->GetValue());
  UpdateDoneState();
}

void SkillsPickerPopup::OnFilterChanged(const std::string& categoryId) {
  const auto tour = OnBoardingManager::Instance();
  if (tour && tour->currentOnBoardingUseCase == UseCase::PatientsTherapySkillsFilter &&
      !OnBoardingManager::IsUseCaseCompleted(UseCase::PatientsTherapySkillsFilter)) {
    OnBoardingManager::MarkUseCaseAsCompleted(UseCase::PatientsTherapySkillsFilter);
  }
  ShowCategory(categoryId);
}

void SkillsPickerPopup::ShowCategory(const std::string& categoryId) {
  if (!skills) return;
  // Rows past those of the plan's skills stay hidden.
  const std::vector<Ref<SceneObject>> rows = skills->Children();
  // Taking the smaller count keeps the index inside the list if there are fewer children than
  // filled rows.
  for (int i = 0; i < std::min(rowCount_, static_cast<int>(rows.size())); ++i) {
    const auto item = rows[i]->Find<SkillListItem>();
    rows[i]->SetActive(item && (categoryId.empty() || item->GetSkillCategoryId() == categoryId));
  }
}

void SkillsPickerPopup::OnPriorityChanged(const SkillViewModel& skill, Priority priority) {
  if (!skill.skillMeta) return;
  selectedSkills_[skill.skillMeta->id] = static_cast<int>(priority);
  const auto tour = OnBoardingManager::Instance();
  // One change completes at most one step: a High that completes the priority step leaves the
  // second-skill step to a later High.
  if (tour && tour->currentOnBoardingUseCase == UseCase::PatientsTherapySkillsPriority &&
      !OnBoardingManager::IsUseCaseCompleted(UseCase::PatientsTherapySkillsPriority)) {
    OnBoardingManager::MarkUseCaseAsCompleted(UseCase::PatientsTherapySkillsPriority);
  } else if (priority == Priority::High &&
             !OnBoardingManager::IsUseCaseCompleted(UseCase::PatientsTherapyAddSecondSkill)) {
    OnBoardingManager::MarkUseCaseAsCompleted(UseCase::PatientsTherapyAddSecondSkill);
  }
  UpdateDoneState();
  app::AnalyticsManager::TrackEvent("patient-therapy-skill-toggled");
}

void SkillsPickerPopup::OnClosing() { OnBoardingManager::MarkUseCaseAsCompleted(UseCase::PatientsTherapySkillsDone); }

void SkillsPickerPopup::UpdateDoneState() {
  int sum = 0;
  // Priorities 0, 0 and 2 add up to 2 and enable Done; with all at 0 it is disabled.
  for (const auto& [id, value] : selectedSkills_) sum += value;
  SetDoneInteractable(sum > 0);
}

}  // namespace orvessa::screens
