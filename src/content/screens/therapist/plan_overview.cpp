/*
 * Lays out the page of a patient's therapy plans and hands its widgets to a TherapyPlanController.
 * The body holds a card for the active plan and a button for the earlier ones, and the footer
 * holds the button for a new plan. Plan rows and the picker are not built along with the page: the
 * controller keeps BuildPlanRow and BuildPlanPicker as templates.
 */
#include "content/kit/kit.h"
#include "content/screens/therapist/therapist_templates.h"
#include "screens/plans/plan_picker_popup.h"
#include "screens/plans/therapy_plan_controller.h"

namespace orvessa::content {
namespace {

void BuildPlanRow(SceneObject& root) {
  auto& item = MakeColumn(root, {.name = "Plan", .gap = 0}).Add<screens::PlanListItem>();
  // Title and subtitle are placeholders. The item gets the labels themselves, so that a plan's
  // title and date can be written into them.
  const ListRow row =
      AddListRow(root, {.title = "", .subtitle = " ", .icon = "clipboard-text", .chevron = true, .name = "PlanRow"});
  item.title = row.title;
  item.date = row.subtitle;
  item.listButton = MakeButton(row.root);
  AddDivider(root);
}

void BuildPlanPicker(SceneObject& root) {
  auto& picker = root.Add<screens::PlanPickerPopup>();
  const SheetFrame sheet = MakeSheetFrame(root, "therapy_plan_earlier_title");
  Cover(root);
  picker.cancelBtn = sheet.close;
  AddLabel(sheet.list.content, "therapy_plan_earlier_text", Theme::kCaption);
  picker.plans = AddColumn(sheet.list.content, {.name = "Plans", .gap = 0});
  // The same template as in the active plan's card, so a change to the row shows in both lists.
  picker.planListItemPrefab = BuildPlanRow;
}

}  // namespace

void BuildTherapyPlanOverview(SceneObject& root) {
  auto& screen = root.Add<screens::TherapyPlanController>();
  const Page page = MakePage(root, {.back = true});
  screen.backBtn = page.header.back;
  screen.screenTitle = page.header.title;
  AddLabel(page.body, "therapy_plan_overview_intro", Theme::kCaption);

  SceneObject& active = AddCard(page.body, {.name = "ActivePlan", .gap = Theme::kTightGap});
  AddLabel(active, "therapy_plan_active_plan", Theme::kHeading);
  screen.activePlanPlaceHolderTmp = AddLabel(active, "therapy_plan_none", Theme::kCaption).Object();
  screen.plans = AddColumn(active, {.name = "Plans", .gap = 0});
  // Stored, not called: the column above starts without rows.
  screen.planListItemPrefab = BuildPlanRow;
  screen.unassignBtn =
      AddButton(active, "therapy_plan_unassign", {.kind = ButtonKind::Quiet, .icon = "close", .name = "UnassignPlan"});

  screen.earlierPlansBtn = AddButton(page.body, "therapy_plan_earlier_open",
                                     {.kind = ButtonKind::Secondary, .icon = "history", .name = "EarlierPlans"});
  screen.plansPickerPopup = BuildPlanPicker;
  screen.newPlanBtn = AddButton(page.footer, "therapy_plan_new", {.icon = "plus", .name = "NewPlan"});
}

}  // namespace orvessa::content
