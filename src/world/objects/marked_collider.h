#pragma once

#include "platform/scene/component.h"

namespace orvessa::world {

/// Has the player report its contacts with this object's colliders.
class MarkedCollider : public Component {
 public:
  /// Flags.
  enum class ColliderTypes { None = 0, Everything = -1, Generic = 2, PlatformBorder = 4, Obstacle = 8 };

  friend constexpr ColliderTypes operator|(ColliderTypes a, ColliderTypes b) {
    return static_cast<ColliderTypes>(static_cast<int>(a) | static_cast<int>(b));
  }
  friend constexpr ColliderTypes operator&(ColliderTypes a, ColliderTypes b) {
    return static_cast<ColliderTypes>(static_cast<int>(a) & static_cast<int>(b));
  }

  ColliderTypes colliderTypes = ColliderTypes::None;
};

}  // namespace orvessa::world
