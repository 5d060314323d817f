/*
 * Binds sliders to live numbers of the player. ParameterFloatField finds a float by its name in
 * one of three controllers, again on each read and write. PlayerCharacterParameter edits either
 * the climbing speed or how long a full stamina meter lasts, with its slider counting in steps of
 * stepSize.
 */
#include "level/ui/settings/tuning_rows.h"

#include "catalog/localization/localization_manager.h"
#include "platform/core/number_text.h"

namespace orvessa::level {

void ParameterFloatField::Setup(PlayerComponentType componentType, Ref<input::SimpleMotionController> target,
                                std::string fieldName, std::string_view titleText, float sliderMin, float sliderMax) {
  // Cancelled first, because SetRange and SetValue can move the slider, and the old listener would
  // write that number into the player.
  sliding_.Cancel();
  type = componentType;
  playerController = target;
  propertyName = std::move(fieldName);
  title->SetText(titleText);
  slider->SetRange(sliderMin, sliderMax);
  slider->SetValue(GetParameterValue());
  value->SetText(FixedText(GetParameterValue(), 2));
  sliding_ = slider->onValueChanged.Add([this](float number) { SetParameterValue(number); });
}

// Null without a player; reading then gives 0, and writing changes only the label.
float* ParameterFloatField::Field() const {
  if (!playerController) return nullptr;
  if (type == PlayerComponentType::Movement) return playerController->movementController.FloatField(propertyName);
  if (type == PlayerComponentType::Climb) return playerController->climbController.FloatField(propertyName);
  return playerController->pickupController.FloatField(propertyName);
}

float ParameterFloatField::GetParameterValue() const {
  const float* field = Field();
  return field ? *field : 0;
}

void ParameterFloatField::SetParameterValue(float number) {
  value->SetText(FixedText(number, 2));
  if (float* field = Field()) *field = number;
}

void PlayerCharacterParameter::OnCreate() {
  catalog::LocalizationManager::LocalizeTMP(title, titleName);
  // With a stepSize of 0.5, a speed of 3 puts the slider at 6, and moving it to 7 writes 3.5.
  slider->SetValue(Read() / stepSize);
  Show(Read());
  Keep(slider->onValueChanged.Add([this](float steps) {
    Write(steps * stepSize);
    Show(steps * stepSize);
  }));
}

float PlayerCharacterParameter::Read() const {
  const auto& climbing = playerController->playerGroundBehaviour.climbController;
  if (parameterType == ParameterType::ClimbSpeed) return climbing.climbSpeed;
  // Avoids dividing by zero. No consumption reads as 0, and Write turns 0 back into no
  // consumption.
  if (climbing.staminaConsumption <= 0) return 0;
  return playerController->staminaController.value().GetMaxValue() / climbing.staminaConsumption;
}

void PlayerCharacterParameter::Write(float number) {
  auto& climbing = playerController->playerGroundBehaviour.climbController;
  if (parameterType == ParameterType::ClimbSpeed) {
    climbing.climbSpeed = number;
    return;
  }
  player::GenericMeterController& stamina = playerController->staminaController.value();
  // The inverse of Read: with a maximum of 100, a duration of 5 gives a consumption of 20, which
  // reads back as 5.
  climbing.staminaConsumption = number <= 0 ? 0 : stamina.GetMaxValue() / number;
  // Adds the whole maximum, enough to fill the meter from empty.
  stamina.AddAmount(stamina.GetMaxValue());
}

void PlayerCharacterParameter::Show(float number) { value->SetText(FixedText(number, slider->wholeNumbers ? 0 : 1)); }

}  // namespace orvessa::level
