#pragma once

#include <string>

#include "input/character/simple_motion_controller.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/graphics/text.h"
#include "player/core/player_character_controller.h"

namespace orvessa::level {

/// A developer's slider for one named number of a simple character's controllers.
class ParameterFloatField : public Component {
 public:
  enum class PlayerComponentType { Movement, Climb, Pickup };

  Ref<Text> title, value;
  Ref<Slider> slider;
  std::string propertyName;
  Ref<input::SimpleMotionController> playerController;
  PlayerComponentType type = PlayerComponentType::Movement;

  void Setup(PlayerComponentType componentType, Ref<input::SimpleMotionController> target, std::string fieldName,
             std::string_view titleText, float sliderMin, float sliderMax);
  /// 0 when there is no such number.
  float GetParameterValue() const;
  void SetParameterValue(float number);

 private:
  float* Field() const;

  Subscription sliding_;
};

/// A developer's slider for the player's climbing.
class PlayerCharacterParameter : public Component {
 public:
  enum class ParameterType { ClimbSpeed, MaxClimbTime };

  std::string titleName;  ///< Localization key.
  Ref<Text> title, value;
  Ref<Slider> slider;
  Ref<player::PlayerCharacterController> playerController;
  ParameterType parameterType = ParameterType::ClimbSpeed;
  float stepSize = 1;  ///< The value of one unit of the slider.

 private:
  void OnCreate() override;
  float Read() const;
  void Write(float number);
  void Show(float number);
};

}  // namespace orvessa::level
