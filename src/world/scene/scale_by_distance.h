#pragma once

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace orvessa::world {

/// Shrinks its object as a target moves away.
class ScaleByDistance : public Component {
 public:
  float minDistance = 100, maxDistance = 500;
  Vector3 fullScale, minScale;
  Ref<SceneObject> target;

  void Setup(Ref<SceneObject> newTarget, Vector3 scale) {
    target = newTarget;
    fullScale = scale;
  }

 private:
  void OnFrame() override;
};

}  // namespace orvessa::world
