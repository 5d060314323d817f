#pragma once

#include <map>

#include "catalog/metadata/metadata_db.h"
#include "level/ui/settings/setting_controls.h"
#include "screens/therapists/picker_popup.h"
#include "screens/widgets/priority_selector.h"

namespace orvessa::screens {

/// A skill of the skills database with the priority that the plan gives it.
struct SkillViewModel {
  const catalog::Skill* skillMeta = nullptr;
  Priority skillPriority = Priority::Off;
};

/// One skill of the skills picker: its title, its explanation, and its priority.
class SkillListItem final : public Component {
 public:
  Ref<Text> title;
  Ref<Button> infoBtn;
  Ref<PrioritySelector> priority;

  void UpdateUI(SkillViewModel skill, std::function<void(const SkillViewModel&, Priority)> onPriorityChanged);
  std::string GetSkillCategoryId() const { return skill_.skillMeta ? skill_.skillMeta->category : ""; }

 private:
  void OnCreate() override;

  SkillViewModel skill_;
  std::function<void(const SkillViewModel&, Priority)> onPriorityChanged_;
  Subscription priorityListener_;
};

/// Gives the skills of a plan their priorities, filtered by category. Done needs one skill above Off.
class SkillsPickerPopup final : public PickerPopup {
 public:
  Ref<level::MultiToggleController> filter;
  Ref<SceneObject> skills;  ///< Holds one row, the pattern of the others.
  std::function<void(std::map<std::string, int>)> OnSelectionCompleted;

  void PopulateUI(const std::map<std::string, int>& planSkills);
  const std::map<std::string, int>& SelectedSkills() const { return selectedSkills_; }
  void OnFilterChanged(const std::string& categoryId);
  /// Shows the rows of this category, or of every one for "".
  void ShowCategory(const std::string& categoryId);

 private:
  void OnCreate() override;
  void OnDone() override {
    if (OnSelectionCompleted) OnSelectionCompleted(selectedSkills_);
  }
  /// Whichever way the picker closes, the tour's step of closing it is done.
  void OnClosing() override;
  void OnPriorityChanged(const SkillViewModel& skill, Priority priority);
  void UpdateDoneState();

  std::map<std::string, int> selectedSkills_;
  int rowCount_ = 0;
};

}  // namespace orvessa::screens
