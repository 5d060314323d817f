#pragma once

#include <string>

#include "requirements/indicators/object_indicators.h"

namespace orvessa::content {

/// Lets the level show the way to the marked object that is nearest to `player`: a pin over it, or an arrow to it.
requirements::ObjectIndicatorManager& AddTargetMarkers(SceneObject& levelRoot, SceneObject& player);

/// Marks the object, `height` metres above its origin, for as long as it is active. `text` is shown as it stands.
requirements::ObjectIndicatorTarget& MarkTarget(SceneObject& object, Color color, float height = 2,
                                                std::string text = {});

}  // namespace orvessa::content
