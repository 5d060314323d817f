#pragma once

#include <memory>
#include <optional>

#include "platform/render/lighting/light.h"
#include "platform/render/lighting/sky.h"

namespace orvessa {

enum class AmbientMode {
  Sky,       ///< From the sky's colours, times `ambientIntensity`.
  Trilight,  ///< From the sky, equator and ground colours.
  Flat,      ///< `ambientLight` from all sides.
};

enum class FogMode { Linear, Exponential, ExponentialSquared };

/// Light from above, from the sides and from below.
struct LightBands {
  Color above;
  Color around;
  Color below;
};

/// The process-wide sky, ambient light and fog. They stay until something changes them.
struct Environment {
  static Environment& Get();

  std::shared_ptr<const Sky> skybox;
  Ref<Light> sun;
  float haloStrength = 0.5f;   ///< The glow round the sun, 0..1.
  float flareStrength = 0.3f;  ///< The sun's rays, 0..1.
  float reflectionIntensity = 1;
  std::optional<LightBands> customReflection;  ///< What glossy things reflect; the sky when empty.

  AmbientMode ambientMode = AmbientMode::Sky;
  float ambientIntensity = 1;
  Color ambientLight{0.55f, 0.57f, 0.66f, 1};
  Color ambientSkyColor{0.6f, 0.65f, 0.8f, 1};
  Color ambientEquatorColor{0.58f, 0.57f, 0.66f, 1};
  Color ambientGroundColor{0.42f, 0.38f, 0.48f, 1};

  bool fog = false;
  FogMode fogMode = FogMode::Linear;
  Color fogColor{0.8f, 0.92f, 1, 1};
  float fogDensity = 0.01f;
  float fogStartDistance = 30;
  float fogEndDistance = 220;

  /// The ambient light of the current mode.
  LightBands Ambient() const;
  /// The surroundings as a mirror would show them, ignoring `customReflection`.
  LightBands Surroundings() const;
};

/// Makes its environment the current one whenever it is enabled.
class EnvironmentSetter : public Component {
 public:
  Environment environment;

 private:
  void OnEnable() override { Environment::Get() = environment; }
};

/// Adds a child "Environment" with all that a world needs: the sky, a sun over the viewer's left shoulder,
/// fog in the horizon's colour, and bloom. The result is there to be tuned.
Environment& AddSkyAndSun(SceneObject& parent, Sky sky);

}  // namespace orvessa
