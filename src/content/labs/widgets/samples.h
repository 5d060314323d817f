#pragma once

#include "platform/scene/scene_object.h"

namespace orvessa::content {

/// Both add cards to a column. Popups go on `screen`.
void AddWidgetSamples(SceneObject& column, SceneObject& screen);
void AddCatalogSamples(SceneObject& column);

/// A whole scene: light shafts, turning props, and the veil that drops over them.
void BuildSkyGallery(SceneObject& root);

}  // namespace orvessa::content
