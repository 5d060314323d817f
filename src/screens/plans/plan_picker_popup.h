#pragma once

#include <functional>
#include <vector>

#include "people/plans/training_plan.h"
#include "platform/scene/templates.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"
#include "screens/therapists/picker_popup.h"

namespace orvessa::screens {

/// One therapy plan as a row: its title and the day it was made.
class PlanListItem final : public Component {
 public:
  Ref<Text> title;
  Ref<Text> date;  ///< Optional.
  Ref<Button> listButton;

  /// The row's button calls only `onItemSelected`.
  void UpdateUi(people::TrainingPlanPtr plan, std::function<void()> onItemSelected);
  const people::TrainingPlanPtr& Plan() const { return plan_; }

 private:
  people::TrainingPlanPtr plan_;
  Subscription listener_;
};

/// Lists plans to choose one of; choosing one hands it on and closes.
class PlanPickerPopup final : public PickerPopup {
 public:
  Ref<SceneObject> plans;
  Template planListItemPrefab;

  void PopulateList(const std::vector<people::TrainingPlanPtr>& planItems,
                    std::function<void(people::TrainingPlanPtr)> onItemSelected);

 private:
  void OnDone() override {}
};

}  // namespace orvessa::screens
