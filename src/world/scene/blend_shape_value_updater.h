#pragma once

#include "platform/render/mesh_renderer.h"
#include "platform/scene/component.h"

namespace orvessa::world {

/// Passes an animated value on to a blend shape.
class BlendShapeValueUpdater : public Component {
 public:
  int index = 0;
  float value = 0;
  Ref<MeshRenderer> mesh;  ///< Its own object's when empty.

 private:
  void OnCreate() override;
  void OnFrame() override;

  float oldValue_ = 0;
};

}  // namespace orvessa::world
