/*
 * Builds the row that shows a priority and lets the user change it, and hands its buttons, images,
 * label keys and colours to the selector on the same row.
 */
#include "content/screens/priority_selector_content.h"

#include <string>

#include "screens/widgets/priority_selector.h"

namespace orvessa::content {

screens::PrioritySelector& AddPrioritySelector(Element parent, std::string_view keyPrefix, ButtonKind cycleKind) {
  SceneObject& row = AddRow(parent, {.name = "Priority", .gap = 0});
  auto& selector = row.Add<screens::PrioritySelector>();
  selector.prevBtn = AddIconButton(row, "chevron-left", ButtonKind::Quiet, "Lower");
  selector.cycleBtn = AddButton(row, "", {.kind = cycleKind, .name = "Cycle"});
  Grow(*selector.cycleBtn);
  selector.nextBtn = AddIconButton(row, "chevron-right", ButtonKind::Quiet, "Raise");
  // The label and the two images belong to the buttons, so these lines must follow the ones that
  // make them.
  selector.label = LabelOf(*selector.cycleBtn);
  selector.prevImg = IconOf(*selector.prevBtn);
  selector.nextImg = IconOf(*selector.nextBtn);
  // Made a string so that + can join it: "p_" gives "p_off".
  const std::string prefix(keyPrefix);
  selector.offLabel = prefix + "off";
  selector.lowLabel = prefix + "low";
  selector.midLabel = prefix + "mid";
  selector.highLabel = prefix + "high";
  selector.offColor = Theme::kSecondary;
  selector.lowColor = Theme::kGood;
  selector.midColor = Theme::kPrimary;
  selector.highColor = Theme::kBad;
  return selector;
}

}  // namespace orvessa::content
