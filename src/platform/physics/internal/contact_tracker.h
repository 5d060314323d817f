#pragma once

#include <span>
#include <tuple>
#include <vector>

#include "platform/physics/internal/collider_index.h"

namespace orvessa::physics_internal {

/// Finds which colliders overlap or touch, and turns the changes from step to step into notices.
class ContactTracker {
 public:
  void Detect(std::span<BodyProxy* const> bodies, ColliderIndex& index);
  /// Exits first, then entries and stays, each by the age of the colliders. Hooks may change the scene freely.
  void Notify();

 private:
  struct Side {
    Ref<Collider> collider;
    Ref<SceneObject> bodyObject;
  };
  struct Pair {
    std::tuple<uint64_t, uint64_t, bool> key;  ///< Both serials, and whether a trigger is involved.
    Side first, second;                        ///< A trigger comes first.
    Vector3 point, normal, relativeVelocity;   ///< As the first sees them.
  };

  void Test(const ColliderProxy& a, const ColliderProxy& b);
  static void Notify(const Pair& pair, ContactPhase phase);

  std::vector<Pair> current_, previous_;
};

}  // namespace orvessa::physics_internal
