#pragma once

#include "platform/scene/scene_object.h"

/// Templates of the rows of a settings list, each with its controller at the root. Titles start empty and info buttons
/// hidden. Instantiate them in a column.
namespace orvessa::content {

/// `level::MultiToggleController`.
void BuildChoiceRow(SceneObject& root);
/// `level::SliderSettingsController`, on whole numbers.
void BuildSliderRow(SceneObject& root);
/// `level::OnOffToggleSettingsController`.
void BuildSwitchRow(SceneObject& root);
/// `level::SettingsCategoryUIController`.
void BuildCategoryRow(SceneObject& root);
/// `level::SeparatorController`.
void BuildSeparatorRow(SceneObject& root);

}  // namespace orvessa::content
