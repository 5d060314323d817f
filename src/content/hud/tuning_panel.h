#pragma once

#include "platform/scene/scene_object.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::input {
class SimpleMotionController;
}
namespace orvessa::player {
class PlayerCharacterController;
}

/// The developers' sliders, behind a button named "Tuning" at the edge of the screen.
namespace orvessa::content {

/// Gives the list to add rows to.
SceneObject& AddTuningPanel(SceneObject& parent);

struct TuningRow {
  SceneObject& root;
  Text& title;
  Text& value;
  Slider& slider;
};
/// The slider's object is named `name`.
TuningRow AddTuningRow(SceneObject& list, std::string name, float min, float max);

/// The climbing speed and how long the stamina lasts. Only the developer role sees it.
void AddClimbTuning(SceneObject& levelRoot, player::PlayerCharacterController& player);
void AddCharacterTuning(SceneObject& parent, input::SimpleMotionController& character);

}  // namespace orvessa::content
