/*
 * Copies the configured sky, ambient light and fog into the one global Environment, then has a
 * reflection probe record the scene from the player's object, or from its own object when there is
 * no player. The recording is a routine that spans a frame: it begins at once, and its result
 * becomes the global reflection at the end of that frame. The settings are written before the bake
 * starts, so the probe sees the new surroundings.
 */
#include "requirements/staging/base_environment_controller.h"

#include "platform/scene/scene.h"
#include "player/core/player_character_controller.h"

namespace orvessa::requirements {

Routine BakeReflection(Ref<ReflectionProbe> probe) {
  probe->Render();
  co_await EndOfFrame();
  // The probe can be destroyed during the wait, so it is tested again before its recording is
  // read.
  if (probe) Environment::Get().customReflection = probe->Recorded();
}

void BaseEnvironmentController::OnCreate() {
  Environment& environment = Environment::Get();
  environment.skybox = skySettings.skybox;
  environment.sun = skySettings.sun;
  environment.haloStrength = skySettings.haloStrength;
  environment.flareStrength = skySettings.flareStrength;
  environment.reflectionIntensity = skySettings.reflectionIntensity;

  environment.ambientIntensity = ambienceSettings.ambientIntensity;
  environment.ambientLight = ambienceSettings.ambientLight;
  environment.ambientMode = ambienceSettings.ambientMode;
  environment.ambientEquatorColor = ambienceSettings.ambientEquatorColor;
  environment.ambientGroundColor = ambienceSettings.ambientGroundColor;
  environment.ambientSkyColor = ambienceSettings.ambientSkyColor;

  environment.fog = fogSettings.fog;
  environment.fogDensity = fogSettings.fogDensity;
  environment.fogColor = fogSettings.fogColor;
  environment.fogMode = fogSettings.fogMode;
  environment.fogEndDistance = fogSettings.fogEndDistance;
  environment.fogStartDistance = fogSettings.fogStartDistance;

  const auto character = Scene::Find<player::PlayerCharacterController>();
  SceneObject& host = character ? character->Object() : Object();
  baker = host.FindInChildren<ReflectionProbe>();
  // A probe already below the host is reused, so a second one is not added beside it.
  if (!baker) baker = host.AddChild("ReflectionProbe", {0, 2, 0}).Add<ReflectionProbe>();
  StartRoutine(BakeReflection(baker));
}

}  // namespace orvessa::requirements
