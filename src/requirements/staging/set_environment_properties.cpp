/*
 * Moves the global Environment to new settings in two ways. Things such as the skybox, the modes
 * and the fog switch are set at once on start, while intensities, distances and several colours
 * are eased on each update by a share of what is left. The start also bakes a new reflection.
 * Nothing here marks the easing as finished, so values keep closing in for as long as updates
 * come.
 */
#include "requirements/staging/set_environment_properties.h"

#include "player/core/player_character_controller.h"

namespace orvessa::requirements {

void SetEnvironmentPropertiesRequirements::OnStart() {
  Environment& environment = Environment::Get();
  if (changeSky) {
    environment.skybox = skySettings.skybox;
    environment.sun = skySettings.sun;
  }
  if (changeAmbiance) {
    environment.ambientLight = ambienceSettings.ambientLight;
    environment.ambientMode = ambienceSettings.ambientMode;
  }
  if (changeFog) {
    environment.fog = fogSettings.fog;
    environment.fogMode = fogSettings.fogMode;
  }
  const PlayerRef character = LevelPlayer();
  // The probe records before this requirement has eased anything, so the reflection shows the new
  // skybox with the fog density and ambient intensity of this moment.
  StartRoutine(BakeReflection((character ? character->Object() : Object()).GetOrAdd<ReflectionProbe>()));
}

void SetEnvironmentPropertiesRequirements::OnUpdate() {
  // At animationSpeed 3 and a delta of 0.02 the step is 0.06: a value of 1 heading for 0 becomes
  // 0.94, then about 0.88.
  const float step = Time::Delta() * animationSpeed;
  // Unclamped, so a step above 1 carries the value past its goal; at speed 3 that takes a frame
  // longer than a third of a second.
  const auto ease = [step](float& value, float goal) { value = LerpUnclamped(value, goal, step); };
  const auto tint = [step](Color& value, Color goal) { value = Lerp(value, goal, step); };

  Environment& environment = Environment::Get();
  if (changeSky) {
    ease(environment.haloStrength, skySettings.haloStrength);
    ease(environment.flareStrength, skySettings.flareStrength);
    ease(environment.reflectionIntensity, skySettings.reflectionIntensity);
  }
  if (changeAmbiance) {
    ease(environment.ambientIntensity, ambienceSettings.ambientIntensity);
    tint(environment.ambientEquatorColor, ambienceSettings.ambientEquatorColor);
    tint(environment.ambientGroundColor, ambienceSettings.ambientGroundColor);
    tint(environment.ambientSkyColor, ambienceSettings.ambientSkyColor);
  }
  if (changeFog) {
    ease(environment.fogDensity, fogSettings.fogDensity);
    tint(environment.fogColor, fogSettings.fogColor);
    ease(environment.fogEndDistance, fogSettings.fogEndDistance);
    ease(environment.fogStartDistance, fogSettings.fogStartDistance);
  }
  // The light must be set whenever changeLight is.
  if (changeLight) light->SetRotation(Slerp(light->Rotation(), Quaternion::LookRotation(lightDirection), step));
}

}  // namespace orvessa::requirements
