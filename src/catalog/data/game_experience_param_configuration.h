#pragma once

#include <memory>
#include <string>
#include <vector>

namespace orvessa::catalog {

enum class ParamType { MultiToggle, Slider, OnOffToggle, Separator, String };

enum class ParamCategory {
  GameSettings,
  GraphMotorShapes,
  GraphMotorNumbers,
  GraphMotorLetters,
  GameSettingsAdvanced,
  Controls,
  Guidance,
  Internal,
  Developer,
};

enum class ParamFlags { None = 0, NotInTherapyPlan = 1 };

struct ParamValue {
  std::string name;   ///< Localization key.
  std::string value;  ///< As stored.
};

/// One game parameter, as a settings screen offers it.
struct GameExperienceParamConfiguration {
  std::string persistenceKey;  ///< Its key in the parameter store.
  std::string title, infoKey;  ///< Localization keys; a blank infoKey means no help.
  ParamCategory category = ParamCategory::GameSettings;
  ParamType type = ParamType::MultiToggle;
  ParamFlags flags = ParamFlags::None;
  std::vector<ParamValue> values;  ///< A toggle's choices, or a slider's end points.
  bool isExperimental = false;
  /// Its choices are the patient's left and right: they keep those sides on screen in every language.
  bool keepsSides = false;

  bool SuitableForTherapyPlan() const { return flags != ParamFlags::NotInTherapyPlan; }
  /// A choice between "off" and one other value is a switch.
  ParamType Type() const {
    const bool isSwitch = type == ParamType::MultiToggle && values.size() == 2 && values[0].name == "settings_off";
    return isSwitch ? ParamType::OnOffToggle : type;
  }
};

using ParamConfigurationPtr = std::shared_ptr<const GameExperienceParamConfiguration>;

}  // namespace orvessa::catalog
