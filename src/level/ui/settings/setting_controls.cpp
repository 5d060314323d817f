/*
 * Connects the rows of a settings screen with values held as text. A user's change goes from the
 * widget to the row's own event; a change in the parameter store comes back through
 * BindViewForChanges and SetValue. While a store value is being applied, a flag in the base class
 * keeps the row from raising its event, which would otherwise send the value round again. The
 * multi-toggle also rebuilds its rows from a list and reuses those that exist.
 */
#include "level/ui/settings/setting_controls.h"

#include "catalog/localization/localized_tmp_extension.h"
#include "catalog/parameters/experience_configuration_controller.h"
#include "level/ui/settings/slider_value_controller.h"
#include "platform/core/number_text.h"
#include "platform/ui/layout/layout_group.h"
#include "util/scene/transform_extensions.h"

namespace orvessa::level {

using Parameters = catalog::ExperienceConfigurationController;

void SettingControl::OnCreate() {
  if (!infoButton) return;
  Keep(infoButton->onClick.Add([this] {
    // Looked up at the click, so the action may be set or replaced after creation.
    if (InfoAction) InfoAction();
  }));
}

void SettingControl::BindViewForChanges(std::string key) {
  changesKey_ = std::move(key);
  Keep(Parameters::OnParamValueChanged().Add([this](const std::string& changedKey, const std::string& value) {
    // Equal text is skipped, so a value that came from this control is not applied to it again.
    if (changedKey != changesKey_ || value == GetValue()) return;
    // SetValue moves the widget, and its listener runs inside that call, so the flag has to be up
    // around it.
    blockCallback_ = true;
    SetValue(value);
    blockCallback_ = false;
  }));
}

// Can be called repeatedly. Rows are matched by position, and surplus ones are destroyed from the
// end: going from 5 items to 3 removes two rows, while an empty list keeps one, hidden.
void MultiToggleController::UpdateToggles(std::vector<ToggleItem> values, bool keepSides) {
  toggles_ = std::move(values);
  // Dropped before reused rows are changed, so the old listeners do not take the rebuilding for a
  // user's choice.
  rowListeners_->clear();
  SceneObject& container = togglesContainer->Object();
  if (const auto grid = container.Find<GridLayoutGroup>()) grid->mirrorable = !keepSides;
  const int count = static_cast<int>(toggles_.size());
  for (int i = 0; i < count; ++i) {
    const ToggleItem& item = toggles_[i];
    SceneObject& row = *util::TransformExtensions::GetOrInstantiateChildAtPosition(container, i);
    // SetValue finds the row of a value by this name.
    row.name = item.value;
    row.SetActive(true);
    catalog::LocalizedTMPExtension::LocalizeTMP(row.FindInChildren<Text>(Inactive::Include), item.name);
    Toggle& toggle = row.Get<Toggle>();
    // Taken out of the group while its state is set, so the group's single-choice rule does not
    // act on a half-built list.
    toggle.group = nullptr;
    toggle.SetOn(item.value == value_);
    toggle.group = togglesContainer;
    toggle.SetInteractable(isInteractable_);
    // The value is captured as a copy, because the item lies in toggles_, which the next call
    // replaces.
    rowListeners_->push_back(toggle.onValueChanged.Add([this, value = item.value](bool on) {
      if (!on) return;
      // Kept even while the callback is blocked; only the event is held back.
      value_ = value;
      if (!IsCallbackBlocked()) OnToggleValueChangedEvent.Notify(value);
    }));
  }
  while (container.ChildCount() > std::max(count, 1)) container.Child(container.ChildCount() - 1).DestroyNow();
  // The first row stays as the pattern for the next list.
  if (count == 0) container.Child(0).SetActive(false);
}

void MultiToggleController::SetValue(const std::string& value) {
  if (!togglesContainer) return;
  // Stored even if no row matches, so a later UpdateToggles with a row for it switches that row
  // on.
  value_ = value;
  Ref<Toggle> chosen;
  for (const Ref<SceneObject>& row : togglesContainer->Object().Children()) {
    if (row->name == value) chosen = row->Get<Toggle>();
  }
  if (chosen) {
    chosen->SetOn(true);
  } else {
    togglesContainer->SetAllOff();
  }
}

void MultiToggleController::SetInteractable(bool interactable) {
  // Remembered for the rows that UpdateToggles sets up later.
  isInteractable_ = interactable;
  for (const auto& toggle : togglesContainer->Object().FindAllInChildren<Toggle>(Inactive::Include)) {
    toggle->SetInteractable(interactable);
  }
}

void SliderSettingsController::OnCreate() {
  // The override hides the base version, which connects the info button.
  SettingControl::OnCreate();
  Keep(slider->OnValueChanged().Add([this](float value) {
    if (!IsCallbackBlocked()) OnSliderValueChangedEvent.Notify(NumberText(value));
  }));
}

void SliderSettingsController::UpdateValues(const std::vector<catalog::ParamValue>& values) {
  if (values.size() != 2) return;
  const auto min = ParseFloat(values.front().value), max = ParseFloat(values.back().value);
  // Both ends must parse, or the old range stays.
  if (min && max) slider->slider->SetRange(*min, *max);
}

void SliderSettingsController::SetValue(const std::string& value) {
  if (const auto number = ParseFloat(value)) slider->SetValue(*number);
}

std::string SliderSettingsController::GetValue() const { return NumberText(slider->Value()); }

void OnOffToggleSettingsController::OnCreate() {
  SettingControl::OnCreate();
  Keep(onOffToggle->onValueChanged.Add([this](bool on) {
    if (!IsCallbackBlocked()) OnToggleValueChangedEvent.Notify(Parameters::BoolToString(on));
  }));
}

void OnOffToggleSettingsController::SetValue(const std::string& value) {
  // Set before the toggle moves, so a listener that runs inside SetOn already gets the new value
  // from GetValue.
  isOn = Parameters::StringToBool(value);
  onOffToggle->SetOn(isOn);
}

std::string OnOffToggleSettingsController::GetValue() const { return Parameters::BoolToString(isOn); }

void SettingsCategoryUIController::OnCreate() {
  if (!infoBtn) return;
  Keep(infoBtn->onClick.Add([this] {
    if (InfoAction) InfoAction();
  }));
}

void ParameterToggleUI::OnCreate() {
  Toggle& toggle = Object().Get<Toggle>();
  // The listener hears only later changes, so the starting colours are applied here.
  ShowState(toggle.IsOn());
  Keep(toggle.onValueChanged.Add([this](bool on) { ShowState(on); }));
}

void ParameterToggleUI::ShowState(bool on) {
  if (image) image->SetAlpha(on ? 1 : 0);
  text->color = on ? selectedColor : unselectedColor;
}

}  // namespace orvessa::level
