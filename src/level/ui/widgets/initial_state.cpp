/*
 * Applies the sibling index and the canvas group's alpha once, on creation, without enforcing them
 * later.
 */
#include "level/ui/widgets/initial_state.h"

#include "platform/ui/canvas.h"

namespace orvessa::level {

void OrderInParent::OnCreate() {
  Object().SetSiblingIndex(index);
  SetEnabled(false);
}

void ShowOnAwake::OnCreate() { Object().Get<CanvasGroup>().alpha = visible ? 1 : 0; }

}  // namespace orvessa::level
