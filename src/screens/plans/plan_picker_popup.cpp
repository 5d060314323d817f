/*
 * Shows therapy plans as rows with a title and a date, and closes the popup once one is chosen.
 * Each row's click handler holds its own plan, passes it on first and closes the popup after that.
 */
#include "screens/plans/plan_picker_popup.h"

#include "catalog/localization/localization_manager.h"
#include "platform/core/text_template.h"
#include "screens/widgets/ready_text.h"

namespace orvessa::screens {

void PlanListItem::UpdateUi(people::TrainingPlanPtr plan, std::function<void()> onItemSelected) {
  plan_ = std::move(plan);
  if (!plan_) return;
  if (title) ShowReadyText(*title, plan_->title);
  if (date) {
    // Hebrew's right-to-left text keeps a date in order only between points.
    using catalog::LocalizationManager;
    const std::string day =
        plan_->createdAt.Format(LocalizationManager::GetLocalizedStringForKey("therapy_plan_date_format"));
    ShowReadyText(*date, FillTemplate(LocalizationManager::GetLocalizedStringForKey("therapy_plan_made_on"), {day}));
  }
  // Dropped even when no new handler follows, so that a row filled again does not hand on its
  // earlier plan.
  listener_.Cancel();
  if (listButton && onItemSelected) listener_ = listButton->onClick.Add(std::move(onItemSelected));
}

void PlanPickerPopup::PopulateList(const std::vector<people::TrainingPlanPtr>& planItems,
                                   std::function<void(people::TrainingPlanPtr)> onItemSelected) {
  if (!plans || !planListItemPrefab) return;
  // Rows are added to those already there, so a second call lists both sets.
  for (const people::TrainingPlanPtr& plan : planItems) {
    auto& row = Instantiate(planListItemPrefab, plans.Get()).Get<PlanListItem>();
    row.UpdateUi(plan, [self = Ref(this), plan, onItemSelected] {
      if (!self) return;
      if (onItemSelected) onItemSelected(plan);
      self->Close();
    });
  }
}

}  // namespace orvessa::screens
