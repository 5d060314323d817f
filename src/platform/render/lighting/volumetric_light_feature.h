#pragma once

#include "platform/render/gl/framebuffer.h"
#include "platform/scene/component.h"

namespace orvessa {

struct ScenePass;

struct VolumetricLightScatteringSettings {
  float resolutionScale = 0.5f;  ///< Of the occluder picture, against the camera's.
  float intensity = 1;
  float blurWidth = 0.85f;  ///< How far towards the sun each pixel looks, as a share of the way.
};

/// Shafts of light round the sun, for every camera that shows the sky, while it is enabled. The opaque objects are
/// drawn in black over the sky, blurred away from the sun, and added to the picture. It costs nothing while the sun is
/// out of sight.
class VolumetricLightFeature : public Component {
 public:
  VolumetricLightScatteringSettings settings;

 private:
  void OnEnable() override;
  void Execute(const ScenePass& pass);

  gl::Framebuffer occluders_;
  gl::Framebuffer shafts_;
};

}  // namespace orvessa
