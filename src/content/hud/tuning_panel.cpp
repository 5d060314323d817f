/*
 * Builds an overlay with a button and a list of sliders, and fills it for two kinds of character.
 * AddClimbTuning and AddCharacterTuning work alike: they get a list from AddTuningPanel, then a
 * local function adds a row for each setting and a component that ties the row's title, value and
 * slider to the character. Every slider starts at 0 and has its own upper limit.
 */
#include "content/hud/tuning_panel.h"

#include "app/access/access_protected.h"
#include "catalog/localization/localization_manager.h"
#include "content/hud/hud_parts.h"
#include "input/character/simple_motion_controller.h"
#include "level/ui/settings/parameters_panel.h"
#include "level/ui/settings/tuning_rows.h"
#include "player/core/player_character_controller.h"

namespace orvessa::content {

SceneObject& AddTuningPanel(SceneObject& parent) {
  // One above the HUD's order, so the panel lies over it.
  SceneObject& canvas = AddOverlay(parent, "Tuning panel", kHudOrder + 1);
  auto& panel = canvas.Add<level::ParametersPanel>();
  panel.PresentButton = AddIconButton(canvas, "tune", ButtonKind::Overlay, "Tuning");
  Float(*panel.PresentButton, Alignment::Left, {Theme::kGap, 0});

  SceneObject& list = AddCard(canvas, {.name = "Sliders", .gap = 0});
  FixSize(list, 800, 0);
  // Steps past the button's gap and touch size and 16 more, so the open list does not cover the
  // button.
  Float(list, Alignment::Left, {Theme::kGap + Theme::kTouchSize + 16, 0});
  panel.scrollView = RectOf(list);
  list.SetActive(false);  // Its rows read their numbers when it first opens, by when the level has set them.
  return list;
}

TuningRow AddTuningRow(SceneObject& list, std::string name, float min, float max) {
  SceneObject& row = AddColumn(list, {.gap = 0});
  SceneObject& heading = AddRow(row);
  Text& title = AddLabel(heading, "", Theme::kBody.Bold());
  Grow(title);
  Text& value = AddFigure(heading, "", Theme::kBody.Bold().In(Theme::kPrimary));
  // The slider begins at its lowest value, not at the character's setting. The result holds
  // references, so it is good only while the row's objects live.
  return {row, title, value, AddSlider(row, {.min = min, .max = max, .value = min, .name = std::move(name)})};
}

void AddClimbTuning(SceneObject& levelRoot, player::PlayerCharacterController& player) {
  using Type = level::PlayerCharacterParameter::ParameterType;
  SceneObject& tools = levelRoot.AddChild("Developer tools");
  // Placed on the parent of the whole panel, so that one rule covers both the button and the list.
  tools.Add<app::AccessProtected>().developerOnly = true;
  SceneObject& list = AddTuningPanel(tools);
  const auto add = [&](Type type, const char* key, float max) {
    const TuningRow row = AddTuningRow(list, key, 0, max);
    // The list is still inactive here, which leaves time to set the fields before the component
    // first reads the player.
    auto& parameter = row.root.Add<level::PlayerCharacterParameter>();
    parameter.parameterType = type;
    parameter.playerController = player;
    parameter.titleName = key;
    parameter.title = row.title;
    parameter.value = row.value;
    parameter.slider = row.slider;
  };
  add(Type::ClimbSpeed, "tuning_climb_speed", 10);
  add(Type::MaxClimbTime, "tuning_climb_time", 120);
}

void AddCharacterTuning(SceneObject& parent, input::SimpleMotionController& character) {
  using Type = level::ParameterFloatField::PlayerComponentType;
  SceneObject& list = AddTuningPanel(parent);
  const auto add = [&](Type type, const char* field, const char* key, float max) {
    const TuningRow row = AddTuningRow(list, key, 0, max);
    auto& parameter = row.root.Add<level::ParameterFloatField>();
    parameter.title = row.title;
    parameter.value = row.value;
    parameter.slider = row.slider;
    // Comes after the title, value and slider are set. The setting is named by a string, so
    // renaming the character's field means changing it here too; the compiler does not tell. The
    // limits repeat those of the row's slider and must stay equal to them.
    parameter.Setup(type, character, field, catalog::LocalizationManager::GetLocalizedStringForKey(key), 0, max);
  };
  add(Type::Movement, "movementSpeed", "tuning_walk_speed", 10);
  add(Type::Climb, "climbSpeed", "tuning_climb_speed", 10);
  add(Type::Pickup, "throwPower", "tuning_throw_power", 20);
}

}  // namespace orvessa::content
