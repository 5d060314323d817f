/*
 * Keeps an on/off flag and its marks in step, and lets a toggle that goes on switch off the others
 * of its group.
 */
#include "platform/ui/controls/toggle.h"

namespace orvessa {

void Toggle::OnPointerClick(const UiPointerEvent&) {
  if (AcceptsInput() && !(isOn_ && group && !group->allowSwitchOff)) SetOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowMarks();
}

void Toggle::Set(bool on, bool notify) {
  // The flag changes before any listener runs, so a listener that sets the same state again
  // returns here.
  if (std::exchange(isOn_, on) == on) return;
  ShowMarks();
  if (on && group) {
    // A listener run by one of these calls may destroy a toggle further on in the list, hence the
    // check of each.
    for (const Ref<Toggle>& other : group->Toggles())
      if (other && other.Get() != this) other->Set(false, notify);
  }
  if (notify) onValueChanged.Notify(on);
}

void Toggle::ShowMarks() {
  if (onMark) onMark->SetActive(isOn_);
  if (offMark) offMark->SetActive(!isOn_);
}

std::vector<Ref<Toggle>> ToggleGroup::Toggles() const {
  std::vector<Ref<Toggle>> toggles = Object().FindAllInChildren<Toggle>(Inactive::Include);
  std::erase_if(toggles, [this](const Ref<Toggle>& toggle) { return toggle->group.Get() != this; });
  return toggles;
}

Ref<Toggle> ToggleGroup::ActiveToggle() const {
  for (const Ref<Toggle>& toggle : Toggles())
    if (toggle->IsOn() && toggle->Object().IsActiveSelf()) return toggle;
  return nullptr;
}

void ToggleGroup::SetAllOff() {
  // This goes past allowSwitchOff, which restrains only taps.
  for (const Ref<Toggle>& toggle : Toggles())
    if (toggle) toggle->SetOn(false);
}

}  // namespace orvessa
