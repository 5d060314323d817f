#pragma once

#include "platform/scene/component.h"

namespace orvessa::player {

/// On an avatar's model: how it sits on the player, and the capsule that fits it.
class PlayerCharacterVisualParameters : public Component {
 public:
  struct CollisionParameters {
    Vector3 colliderCenter{0, 0.8f, 0};
    float colliderHeight = 1.6f;
    float colliderRadius = 0.3f;
  };
  struct VisualParameters {
    Vector3 localPosition;
    Vector3 localRotation;
    Vector3 scale = Vector3::One();
    CollisionParameters collisionParameters;
  };

  VisualParameters parameters;
};

}  // namespace orvessa::player
