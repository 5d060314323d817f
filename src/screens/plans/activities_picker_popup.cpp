/*
 * Turns a therapy plan's levels into a list of rows, each with a toggle that switches its level on
 * or off. The popup works on its own copy of the plan's levels: it looks them up in the catalog,
 * sorts them and gives each row a callback that writes the toggle's state back into that copy.
 * After filling and after each toggle it decides anew whether the done control may be used.
 * Folding a row's skill line stays within the row and does not touch the plan.
 */
#include "screens/plans/activities_picker_popup.h"

#include <algorithm>
#include <tuple>

#include "catalog/catalog_manager.h"
#include "catalog/localization/localization_manager.h"
#include "catalog/metadata/metadata_service.h"
#include "platform/animation/tween/tweens.h"
#include "platform/core/log.h"
#include "screens/catalog/catalog_picture.h"
#include "screens/widgets/ready_text.h"

namespace orvessa::screens {
namespace {

using catalog::LocalizationManager;
using LevelStatus = people::TrainingPlanLevelSpec::LevelStatus;

constexpr float kArrowSeconds = 0.4f;

}  // namespace

std::string PlanExperienceLevelListItemController::GetTitle() const {
  if (!level_ || !level_->gameMode) return "";
  const catalog::GameExperience* game = level_->Game();
  return LocalizationManager::GetLocalizedStringForKey(game->gameExperienceTitle) + "-" +
         LocalizationManager::GetLocalizedStringForKey(level_->gameMode->gameExperienceTitle);
}

std::string PlanExperienceLevelListItemController::GetSubTitle() const {
  return level_ && !level_->levelTitle.empty() ? LocalizationManager::GetLocalizedStringForKey(level_->levelTitle) : "";
}

void PlanExperienceLevelListItemController::OnCreate() {
  if (listItemButton) Keep(listItemButton->onClick.Add([this] { OnListClicked(); }));
}

// The row keeps a pointer to `level` for later titles and taps, so the level must outlive the row.
void PlanExperienceLevelListItemController::UpdateUI(const catalog::GameExperienceLevel& level, bool isSelected,
                                                     std::function<void(bool)> onToggle) {
  level_ = &level;
  // Every star of the level, all lit: the row tells what the level can award, not what anyone won.
  if (stars) {
    stars->Object().SetActive(true);
    stars->SetStars(level.maxStarCount, level.maxStarCount);
  }
  if (icon && level.gameMode) ShowCatalogPicture(*icon, level.gameMode->gameExperienceIcon);
  if (title) ShowReadyText(*title, GetTitle());
  if (subtitle) ShowReadyText(*subtitle, GetSubTitle());
  // A bullet never ends a line: it is bound to the skill that it opens.
  std::string line;
  const auto metadata = catalog::MetadataService::Instance();
  if (metadata && level.gameMode) {
    for (const std::string& id : metadata->GetSkillsFor({level.gameMode->id})) {
      if (const catalog::Skill* skill = metadata->GetSkillById(id))
        line += " •\u00A0" + skill->info.title.ToString() + "  ";
    }
  }
  if (skills) {
    ShowReadyText(*skills, line);
    skills->Object().SetActive(!line.empty());
  }
  // Without skills there is nothing to unfold, so the arrow is hidden and the button takes no
  // taps.
  if (listArrowImg) listArrowImg->SetActive(!line.empty());
  if (listItemButton) listItemButton->SetInteractable(!line.empty());
  if (!toggle) return;
  // The old listener goes first, so a row that is filled again reports only to the new callback.
  // The toggle is then set silently, as showing the stored state is not a choice by the user.
  toggleListener_.Cancel();
  toggle->SetOnSilently(isSelected);
  toggleListener_ = toggle->onValueChanged.Add(std::move(onToggle));
}

void PlanExperienceLevelListItemController::HideDivider() {
  if (divider) divider->SetActive(false);
}

void PlanExperienceLevelListItemController::OnListClicked() {
  Log::Info("OnListClicked: {}", level_ ? level_->id : "");
  if (!skills) return;
  // Folded, the line ends in an ellipsis; unfolded, it runs on over as many lines as it needs.
  const bool unfold = skills->maxLines != 0;
  skills->maxLines = unfold ? 0 : 1;
  if (listArrowImg) {
    const float degrees = !unfold ? 0.0f : LocalizationManager::IsRtlLanguage() ? 90.0f : -90.0f;
    TweenLocalRotation(*listArrowImg, Quaternion::Euler(0, 0, degrees), kArrowSeconds);
  }
}

void ActivitiesPickerPopup::PopulateUI(const people::TrainingPlan& plan) {
  planLevels_ = plan.levels;
  std::vector<const catalog::GameExperienceLevel*> levels;
  // An id that the catalog does not know gets no row, but its entry stays in `planLevels_`.
  for (const auto& [id, spec] : planLevels_) {
    if (const catalog::GameExperienceLevel* level = catalog::CatalogManager::GetGameExperienceLevelById(id)) {
      levels.push_back(level);
    }
  }
  // Orders by game, then mode, then level: (1, 2, 0) comes before (2, 0, 5). A level without a
  // game counts as game 0, and equal keys keep the order of `planLevels_`.
  std::ranges::stable_sort(levels, {}, [](const catalog::GameExperienceLevel* level) {
    const catalog::GameExperience* game = level->Game();
    return std::tuple(game ? game->index1Based : 0, level->GameModeIndex(), level->levelIndex);
  });
  if (!levelsTransform) return;
  for (const catalog::GameExperienceLevel* level : levels) {
    auto& row = Instantiate(listItemController, levelsTransform.Get()).Get<PlanExperienceLevelListItemController>();
    row.UpdateUI(*level, planLevels_.at(level->id).status == LevelStatus::Active,
                 [this, level](bool on) { OnLevelToggled(*level, on); });
  }
  SetDoneInteractable(
      std::ranges::any_of(planLevels_, [](const auto& e) { return e.second.status == LevelStatus::Active; }));
}

void ActivitiesPickerPopup::OnLevelToggled(const catalog::GameExperienceLevel& level, bool selected) {
  // Switching off marks the entry inactive instead of erasing it. With two active levels,
  // switching off one leaves done usable; switching off the second disables it.
  auto& spec = planLevels_[level.id];
  spec.levelId = level.id;
  spec.status = selected ? LevelStatus::Active : LevelStatus::Inactive;
  SetDoneInteractable(
      std::ranges::any_of(planLevels_, [](const auto& e) { return e.second.status == LevelStatus::Active; }));
}

}  // namespace orvessa::screens
