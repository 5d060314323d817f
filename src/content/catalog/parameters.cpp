/*
 * Describes the settings a therapist or patient can change, as catalog parameters that pair a
 * storage key with text keys, a category and a kind of control. Small builders make one parameter
 * each: Named fills the common fields, and Switch, Choice, LeftOrRight and Range add the values
 * for their control. Two functions list the parameters, one for the app and its games, the other
 * for drawing, whose keys are mostly assembled from a prefix. RegisterParameters moves both lists
 * into the catalog, where games look them up by key.
 */
#include "content/catalog/parameters.h"

#include <fmt/format.h>
#include <algorithm>

#include "catalog/data/catalog_assets.h"
#include "catalog/parameters/experience_param.h"

namespace orvessa::content {
namespace {

using catalog::CatalogAssets, catalog::ParamCategory, catalog::ParamType;
using Key = catalog::ExperienceParam;
using Parameter = catalog::GameExperienceParamConfiguration;

// Short names for the categories that recur in the lists; the others are written out where they
// are used.
constexpr auto kBasic = ParamCategory::GameSettings;
constexpr auto kAdvanced = ParamCategory::GameSettingsAdvanced;
constexpr auto kControls = ParamCategory::Controls;
constexpr auto kGuidance = ParamCategory::Guidance;

/// Its texts are "mg_parameter_<name>" and "mg_parameter_<name>_info".
Parameter Named(std::string key, const std::string& name, ParamCategory category, ParamType type) {
  // The storage key and the text name are independent, so a text can be renamed without losing
  // what is stored under the key. No values are set here; a parameter used straight from Named,
  // such as "focus", has none.
  return {.persistenceKey = std::move(key),
          .title = "mg_parameter_" + name,
          .infoKey = "mg_parameter_" + name + "_info",
          .category = category,
          .type = type};
}

Parameter Switch(std::string key, const std::string& name, ParamCategory category) {
  Parameter parameter = Named(std::move(key), name, category, ParamType::OnOffToggle);
  // Off comes first and is stored as "0". The labels are shared by all switches, so a switch needs
  // no texts of its own beyond title and help.
  parameter.values = {{"settings_off", "0"}, {"settings_on", "1"}};
  return parameter;
}

/// The choices are labelled "mg_parameter_<name>_p1", "..._p2" and so on.
Parameter Choice(std::string key, const std::string& name, ParamCategory category,
                 const std::vector<std::string>& values) {
  Parameter parameter = Named(std::move(key), name, category, ParamType::MultiToggle);
  // The number in a label is the size before the push plus one, so it counts from 1. For
  // "climb_speed", "mg_parameter_climb_speed_p1" stands for "4", "_p2" for "1.5" and "_p3" for
  // "1". Reordering the values therefore attaches the existing texts to different values.
  for (const std::string& value : values)
    parameter.values.push_back({fmt::format("{}_p{}", parameter.title, parameter.values.size() + 1), value});
  return parameter;
}

/// Between the patient's left, stored as "1", and right, "0": Left shows on the left in every language.
Parameter LeftOrRight(std::string key, const std::string& name, ParamCategory category) {
  // Labels are given while the values are still in the order "0", "1", so "_p1" is right and "_p2"
  // is left. Reversing afterwards moves label and value together and puts left first; passing
  // {"1", "0"} instead would swap the texts.
  Parameter parameter = Choice(std::move(key), name, category, {"0", "1"});
  std::ranges::reverse(parameter.values);
  parameter.keepsSides = true;
  return parameter;
}

Parameter Range(std::string key, const std::string& name, ParamCategory category, int min, int max) {
  Parameter parameter = Named(std::move(key), name, category, ParamType::Slider);
  // A slider has exactly two values, the minimum and then the maximum, both without a label. They
  // are bounds rather than choices: 1 and 10 for "drawings".
  parameter.values = {{.value = std::to_string(min)}, {.value = std::to_string(max)}};
  return parameter;
}

/// The settings screens show every category to everyone, but experimental parameters only to developers.
Parameter Hidden(Parameter parameter) {
  parameter.isExperimental = true;
  // This assignment replaces any flags the parameter had, so flags of its own must be set after
  // Hidden.
  parameter.flags = catalog::ParamFlags::NotInTherapyPlan;
  return parameter;
}

// Values are the strings that go into the store, so changing one alters what an already stored
// setting means. "number_order" is a Choice between "0" and "1" rather than a Switch, which gives
// its two options texts of their own in place of off and on.
std::vector<Parameter> GameParameters() {
  return {
      Switch(Key::KeyAppShowInstructionCard, "instruction_cards", kGuidance),
      Switch(Key::KeyAppShowFeedbackCard, "feedback_cards", kGuidance),
      Hidden(Named(Key::KeyMiniGameFocusLevelConfig, "focus", ParamCategory::Internal, ParamType::String)),
      Hidden(Switch(Key::KeyMiniGameDevelopDebugView, "debug_view", ParamCategory::Developer)),
      Hidden(Switch(Key::KeyMiniGameDevelopDebugShowFocusScore, "debug_focus_score", ParamCategory::Developer)),

      // The slower the climb, the further the arms must travel.
      Choice(Key::KeyMiniGameSettingClimbSpeed, "climb_speed", kBasic, {"4", "1.5", "1"}),
      Switch(Key::KeyMiniGameSettingRestModeOn, "rest_mode", kBasic),
      // Both are the seconds that a full meter lasts.
      Choice(Key::KeyMiniGameSettingStaminaConsumption, "stamina", kAdvanced, {"60", "40", "20"}),
      Choice(Key::KeyMiniGameSettingOxygenDrainRate, "oxygen", kAdvanced, {"120", "90", "60"}),

      LeftOrRight(Key::KeyMiniGameSettingFlipForwardLeg, "forward_leg", kBasic),
      Choice(Key::KeyMiniGameSettingMineralSize, "mineral_size", kBasic, {"1", "2", "3"}),
      Switch(Key::KeyMiniGameSettingTeleportOnDelivery, "teleport", kAdvanced),
      Switch(Key::KeyMiniGameSettingHorizontalMovement, "horizontal_movement", kControls),
      Switch(Key::KeyMiniGameSettingNoDamage, "no_damage", kBasic),
      LeftOrRight(Key::KeyMiniGameSettingUseLeftHand, "hand", kBasic),

      Switch(Key::KeyMiniGameSettingAutoLand, "auto_land", kBasic),
      Switch(Key::KeyMiniGameSettingShakeOnIslandSequence, "shake", kAdvanced),
      Switch(Key::KeyMiniGameSettingShowMemorySequence, "show_sequence", kAdvanced),
      Switch(Key::KeyMiniGameSettingGlidingAddDistractions, "distractions", kAdvanced),
      Choice(Key::KeyMiniGameSettingsGlidingDifficulty, "arm_tolerance", kAdvanced, {"30", "20", "10"}),
      Choice(Key::KeyMiniGameSettingsGlidingActiveNumbers, "numbers", kAdvanced, {"0", "1", "2", "3"}),
      Choice(Key::KeyMiniGameSettingsGlidingNumbersNumericalOrder, "number_order", kAdvanced, {"0", "1"}),
      Switch(Key::KeyMiniGameSettingsGlidingNumbersStartFromFirstNumber, "first_number", kAdvanced),

      Choice(Key::KeyMiniGameSpaceshipSteerMode, "steering", kControls, {"0", "1", "2"}),
      Choice(Key::KeyMiniGameSettingGlideroSpeed, "bike_speed", kBasic, {"0", "1", "2"}),
      Switch(Key::KeyMiniGameSettingGlideroAllowBots, "rivals", kBasic),
  };
}

std::vector<Parameter> DrawingParameters() {
  // Keys built from this prefix must match, character for character, those that the drawing game
  // reads.
  const std::string prefix = "key-mgsetting-graph-motor-";
  std::vector<Parameter> parameters = {
      Range(prefix + "general-challenge-amount", "drawings", kBasic, 1, 10),
      Switch(Key::KeyMiniGameSettingUseTouchInputControls, "touch", kControls),
      Choice(prefix + "input-type", "pen", kControls, {"1", "2", "3"}),
      Switch(prefix + "guidance-faded-line", "faded_line", kGuidance),
      Switch(prefix + "guidance-next-step-aid", "next_step", kGuidance),
  };
  // One switch a figure; the figures of a kind share their help.
  const auto addFigures = [&](const std::string& kind, ParamCategory category, const std::vector<std::string>& names) {
    // Keys keep their hyphens while text names use underscores. "diagonal-ltr" of kind "shape" is
    // stored under "key-mgsetting-graph-motor-shape-diagonal-ltr" and titled
    // "mg_parameter_shape_diagonal_ltr".
    for (const std::string& name : names) {
      std::string textName = kind + "-" + name;
      std::ranges::replace(textName, '-', '_');
      // emplace_back returns the element inside the vector, so the shared help key overwrites the
      // one that Switch derived from the name.
      parameters.emplace_back(Switch(prefix + kind + "-" + name, textName, category)).infoKey =
          "mg_parameter_figure_info";
    }
  };
  addFigures(
      "shape", ParamCategory::GraphMotorShapes,
      {"vertical", "horizontal", "circle", "plus", "square", "diagonal-ltr", "diagonal-rtl", "cross", "triangle"});
  addFigures("number", ParamCategory::GraphMotorNumbers, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
  // The 22 letters and the five final forms, which have switches of their own.
  addFigures("hebrew-letter", ParamCategory::GraphMotorLetters,
             {"alef", "beit", "gimel",     "dalet", "hey",         "vav",       "zain",  "heit",      "tet",
              "yod",  "kaf",  "kaf-sofit", "lamed", "mem",         "mem-sofit", "nun",   "nun-sofit", "samech",
              "ain",  "pey",  "pey-sofit", "tsadi", "tsadi-sofit", "kof",       "reish", "shin",      "taf"});
  return parameters;
}

}  // namespace

void RegisterParameters() {
  // The loop keeps the returned temporary alive until it ends, so its elements can be moved out
  // instead of copied.
  for (Parameter& parameter : GameParameters()) CatalogAssets::AddParameter(std::move(parameter));
  for (Parameter& parameter : DrawingParameters()) CatalogAssets::AddParameter(std::move(parameter));
}

}  // namespace orvessa::content
