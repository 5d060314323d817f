#pragma once

#include "requirements/requirement.h"

namespace orvessa::requirements {

/// Surrounds each collectable with a trigger that announces the player's approach.
class NearCollectableEventLevelModifier : public MissionModifier {
 public:
  float radius = 0;
  Ref<SceneObject> container;  ///< May be empty.

  void OnStart() override;
};

/// Decides whether physics queries hit triggers. The setting outlasts the mission.
class PhysicsModifier : public MissionModifier {
 public:
  bool queriesHitTriggers = false;

  void OnStart() override;
};

}  // namespace orvessa::requirements
