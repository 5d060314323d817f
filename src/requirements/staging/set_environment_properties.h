#pragma once

#include "requirements/requirement.h"
#include "requirements/staging/base_environment_controller.h"

namespace orvessa::requirements {

/// Eases the sky, ambient light, fog and sun towards new values, for as long as others hold its objective open.
class SetEnvironmentPropertiesRequirements : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::LevelDesign;

  float animationSpeed = 3;  ///< The share of the remaining way covered per second.
  bool changeSky = false;
  SkySettings skySettings;
  bool changeAmbiance = false;
  AmbienceSettings ambienceSettings;
  bool changeFog = false;
  FogSettings fogSettings;
  bool changeLight = false;
  Ref<SceneObject> light;
  Vector3 lightDirection;

  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace orvessa::requirements
