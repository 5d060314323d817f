#pragma once

#include "content/props/palette.h"
#include "platform/scene/scene_object.h"

/// What stands in the lava sea, or floats over it. Each comes in the variants 0 and 1.
namespace orvessa::content {

/// Solid and smoking; 100 m wide and about 50 m high.
SceneObject& AddVolcano(SceneObject& parent, const Palette& palette, Vector3 position, int variant);
/// Solid columns of basalt with green tops, up to 20 m high.
SceneObject& AddSeaStack(SceneObject& parent, const Palette& palette, Vector3 position, int variant);
/// Cooled plates that drift on the lava, 18 m across.
SceneObject& AddCrust(SceneObject& parent, const Palette& palette, Vector3 position, int variant);
/// Solid and wooded, with its top, 8 m wide, at `position`.
SceneObject& AddIslet(SceneObject& parent, const Palette& palette, Vector3 position, int variant);
SceneObject& AddBalloon(SceneObject& parent, Vector3 position, int variant);

}  // namespace orvessa::content
