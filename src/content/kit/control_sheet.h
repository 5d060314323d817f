#pragma once

#include "platform/scene/scene_object.h"

namespace orvessa::content {

/// A page of the kit's controls and containers, on a canvas of its own: the reference for the look. Two of its buttons
/// open the dialog frame and the sheet frame.
void BuildControlSheet(SceneObject& root);

}  // namespace orvessa::content
