#pragma once

#include "platform/scene/scene_object.h"

namespace orvessa::content {

/// A rocket, 8 m high, standing on its origin. Activated, it burns, raises dust after 3.5 s and is quiet after 9 s:
/// bring it down in about five.
void BuildLandingRocket(SceneObject& root);

}  // namespace orvessa::content
