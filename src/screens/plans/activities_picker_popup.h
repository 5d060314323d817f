#pragma once

#include <map>

#include "catalog/data/game_experience_level.h"
#include "people/plans/training_plan.h"
#include "platform/scene/templates.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/toggle.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "screens/progression/star_rows.h"
#include "screens/therapists/picker_popup.h"

namespace orvessa::screens {

/// One level of a plan: its stars, its mode's picture, its game and mode, the skills that it trains, and a switch.
/// The skills line, one line with an ellipsis in the template, opens to its full length from the row's button.
class PlanExperienceLevelListItemController final : public Component {
 public:
  Ref<Toggle> toggle;
  Ref<Text> title, subtitle, skills;
  Ref<LevelsStarsUIController> stars;
  Ref<Image> icon;
  Ref<Button> listItemButton;
  Ref<SceneObject> listArrowImg, divider;

  void UpdateUI(const catalog::GameExperienceLevel& level, bool isSelected, std::function<void(bool)> onToggle);
  void HideDivider();
  /// Shows the whole skills line, or folds it back.
  void OnListClicked();
  std::string GetTitle() const;
  std::string GetSubTitle() const;

 private:
  void OnCreate() override;

  const catalog::GameExperienceLevel* level_ = nullptr;
  Subscription toggleListener_;
};

/// Switches the plan's levels on and off, by game, mode and level. Done needs one level on.
class ActivitiesPickerPopup final : public PickerPopup {
 public:
  Ref<SceneObject> levelsTransform;
  Template listItemController;
  std::function<void(std::map<std::string, people::TrainingPlanLevelSpec>)> OnSelectionCompleted;

  void PopulateUI(const people::TrainingPlan& plan);
  const std::map<std::string, people::TrainingPlanLevelSpec>& PlanLevels() const { return planLevels_; }

 private:
  void OnDone() override {
    if (OnSelectionCompleted) OnSelectionCompleted(planLevels_);
  }
  void OnLevelToggled(const catalog::GameExperienceLevel& level, bool selected);

  std::map<std::string, people::TrainingPlanLevelSpec> planLevels_;
};

}  // namespace orvessa::screens
