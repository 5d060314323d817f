/*
 * Works out ambient and mirrored light from the process-wide environment, and builds a ready-made
 * sky, sun and fog.
 */
#include "platform/render/lighting/environment.h"

#include "platform/core/process_state.h"
#include "platform/render/lighting/post_process_volume.h"

namespace orvessa {
namespace {

/// A light of this brightness that leans towards a sky colour's hue, so that even a dark sky leaves things readable.
Color LightFrom(Color sky, float brightness) {
  constexpr float kTint = 0.26f;
  // The floor of 0.01 avoids dividing by zero for a black sky. A sky of (0.2, 0.4, 0.8) scales to
  // (0.25, 0.5, 1) and, at 26% tint, gives about (0.81, 0.87, 1) before brightness.
  const float strongest = std::max({sky.r, sky.g, sky.b, 0.01f});
  return Lerp(Color::White(), sky * (1 / strongest), kTint) * brightness;
}

}  // namespace

Environment& Environment::Get() { return ProcessState<Environment>(); }

LightBands Environment::Ambient() const {
  if (ambientMode == AmbientMode::Flat) return {ambientLight, ambientLight, ambientLight};
  // Sky mode without a skybox falls back to the three fixed colours.
  if (ambientMode == AmbientMode::Trilight || !skybox)
    return {ambientSkyColor, ambientEquatorColor, ambientGroundColor};
  return {LightFrom(skybox->middle, 0.78f * ambientIntensity), LightFrom(skybox->middle, 0.78f * ambientIntensity),
          LightFrom(skybox->horizon, 0.76f * ambientIntensity)};
}

LightBands Environment::Surroundings() const {
  return skybox ? LightBands{skybox->middle, skybox->horizon, skybox->nadir} : Ambient();
}

Environment& AddSkyAndSun(SceneObject& parent, Sky sky) {
  SceneObject& object = parent.AddChild("Environment");
  object.Add<PostProcessVolume>();
  SceneObject& sun = object.AddChild("Sun").SetLocalEulerAngles({50, 42, 0});

  auto& setter = object.Add<EnvironmentSetter>();
  setter.environment.sun = sun.Add<Light>();
  setter.environment.fog = true;
  // Must be read before `sky` is moved from on the next line.
  setter.environment.fogColor = sky.horizon;
  setter.environment.skybox = std::make_shared<const Sky>(std::move(sky));
  // While inactive, the caller tunes the setter's own copy, which OnEnable() applies later.
  // Otherwise the caller gets the process-wide environment.
  if (!object.IsActive()) return setter.environment;
  return Environment::Get() = setter.environment;
}

}  // namespace orvessa
