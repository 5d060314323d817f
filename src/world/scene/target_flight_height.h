#pragma once

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace orvessa::world {

/// A marker at the height to fly at, above an anchor, with a tunnel stretched up to it.
class TargetFlightHeightController : public Component {
 public:
  Ref<SceneObject> bottomAnchor, tunnel;  ///< Both optional.
  float targetHeight = 0;

  void SetTargetHeight(float target);
  /// Takes the height from where the marker stands.
  void UpdateOnSceneGUI();

 private:
  void UpdateTunnel() const;
};

}  // namespace orvessa::world
