/*
 * Sends a blend shape's weight to the mesh only in frames where the value has changed.
 */
#include "world/scene/blend_shape_value_updater.h"

#include "platform/scene/scene_object.h"

namespace orvessa::world {

void BlendShapeValueUpdater::OnCreate() {
  if (!mesh) mesh = Object().Find<MeshRenderer>();
}

void BlendShapeValueUpdater::OnFrame() {
  if (std::exchange(oldValue_, value) != value) mesh->SetBlendShapeWeight(index, value);
}

}  // namespace orvessa::world
