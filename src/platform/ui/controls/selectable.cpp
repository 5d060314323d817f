/*
 * Derives a control's tint from three flags: interactable, pressed and hovered. Pointer events and
 * code change the flags, and each change recomputes the tint.
 */
#include "platform/ui/controls/selectable.h"

#include <algorithm>

#include "platform/ui/canvas.h"

namespace orvessa {

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  ShowState();
}

bool Selectable::AcceptsInput() const {
  // One enabled ancestor group that is not interactable is enough to lock the control; a disabled
  // group does not count.
  return interactable_ && IsActiveAndEnabled() &&
         std::ranges::none_of(Object().FindAllInParents<CanvasGroup>(),
                              [](const Ref<CanvasGroup>& group) { return group->IsEnabled() && !group->interactable; });
}

void Selectable::OnPointerEnter(const UiPointerEvent&) {
  hovered_ = AcceptsInput();
  ShowState();
}

void Selectable::OnPointerExit(const UiPointerEvent&) {
  hovered_ = false;
  ShowState();
}

void Selectable::OnPointerDown(const UiPointerEvent&) {
  pressed_ = AcceptsInput();
  ShowState();
}

void Selectable::OnPointerUp(const UiPointerEvent&) {
  // Hover ends too, so the tint returns to normal until the pointer enters again.
  pressed_ = hovered_ = false;
  ShowState();
}

void Selectable::OnEnable() {
  RectOf(*this);
  pressed_ = hovered_ = false;
  ShowState();
}

void Selectable::ShowState() {
  if (targetGraphic)
    targetGraphic->tint = !interactable_ ? disabledTint : pressed_ ? pressedTint : hovered_ ? hoveredTint : normalTint;
}

}  // namespace orvessa
