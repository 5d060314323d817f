#pragma once

#include "platform/render/effects/particle_system.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace orvessa::world {

/// The flame and the dust of a landing ship, timed from when it is enabled.
class LandingEffects : public Component {
 public:
  Ref<SceneObject> flameSphere;
  Ref<ParticleSystem> dust1, dust2;  ///< Each has a disabled animator beside it, which lets it settle.

 private:
  void OnEnable() override;
};

}  // namespace orvessa::world
