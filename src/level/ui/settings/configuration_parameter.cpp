/*
 * Gives three kinds of control one numeric face. Reading, writing and listening look for them in
 * the same order, slider, toggle, then multi-toggle, so the same one answers in all three. Changes
 * travel as text and are parsed back to a number before a derived parameter receives them.
 */
#include "level/ui/settings/configuration_parameter.h"

#include "catalog/localization/localized_tmp_extension.h"
#include "catalog/parameters/experience_configuration_controller.h"
#include "level/ui/settings/setting_controls.h"
#include "platform/core/number_text.h"
#include "platform/ui/controls/slider.h"

namespace orvessa::level {

void ConfigurationParameterUIController::SetValue(float value) {
  if (const auto slider = Object().Find<Slider>()) {
    slider->SetValue(value);
  } else if (const auto toggle = Object().Find<Toggle>()) {
    // Any positive number means on, so 0.5 switches the toggle on and reads back as 1.
    toggle->SetOn(value > 0);
  } else if (const auto choice = Object().Find<MultiToggleController>()) {
    choice->SetValue(NumberText(value));
  }
}

float ConfigurationParameterUIController::GetValue() const {
  if (const auto slider = Object().Find<Slider>()) return slider->Value();
  if (const auto toggle = Object().Find<Toggle>()) return toggle->IsOn() ? 1 : 0;
  if (const auto choice = Object().Find<MultiToggleController>()) return ParseFloat(choice->GetValue()).value_or(0);
  return 0;
}

void ConfigurationParameterUIController::ListenToChanges(std::function<void(const std::string&)> callback) {
  if (const auto slider = Object().Find<Slider>()) {
    Keep(slider->onValueChanged.Add([callback](float value) { callback(NumberText(value)); }));
  } else if (const auto toggle = Object().Find<Toggle>()) {
    Keep(toggle->onValueChanged.Add(
        [callback](bool on) { callback(catalog::ExperienceConfigurationController::BoolToString(on)); }));
  } else if (const auto choice = Object().Find<MultiToggleController>()) {
    Keep(choice->OnToggleValueChangedEvent.Add(std::move(callback)));
  }
}

void ConfigurationParameter::OnCreate() {
  catalog::LocalizedTMPExtension::LocalizeTMP(titleTMP, titleKey);
  // Comes before listening starts, so the initial value is not reported back as a change.
  SetInitialValue();
  controller->ListenToChanges([self = Ref(this)](const std::string& text) {
    // The subscription belongs to the controller, not to this parameter, so the reference is
    // checked before use. Text that is no number is dropped.
    if (const auto value = ParseFloat(text); value && self) self->OnValueChanged(*value);
  });
}

}  // namespace orvessa::level
