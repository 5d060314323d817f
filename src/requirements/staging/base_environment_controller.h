#pragma once

#include <memory>

#include "platform/render/lighting/reflection_probe.h"

namespace orvessa::requirements {

struct SkySettings {
  std::shared_ptr<const Sky> skybox;
  Ref<Light> sun;
  float haloStrength = 0, reflectionIntensity = 0, flareStrength = 0;
};

struct AmbienceSettings {
  float ambientIntensity = 0;
  Color ambientLight;
  AmbientMode ambientMode = AmbientMode::Sky;
  Color ambientSkyColor, ambientEquatorColor, ambientGroundColor;
};

struct FogSettings {
  bool fog = false;
  FogMode fogMode = FogMode::Linear;
  float fogDensity = 0, fogStartDistance = 0, fogEndDistance = 0;
  Color fogColor;
};

/// Records the surroundings now, and has glossy things reflect that from the end of the frame on.
Routine BakeReflection(Ref<ReflectionProbe> probe);

/// Applies a scene's sky, ambient light and fog on its creation, and bakes the reflection once, at the player.
class BaseEnvironmentController : public Component {
 public:
  SkySettings skySettings;
  AmbienceSettings ambienceSettings;
  FogSettings fogSettings;
  Ref<ReflectionProbe> baker;  ///< Found or made on creation.

 private:
  void OnCreate() override;
};

}  // namespace orvessa::requirements
