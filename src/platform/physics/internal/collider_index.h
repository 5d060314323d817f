#pragma once

#include <optional>
#include <vector>

#include "platform/physics/internal/proxies.h"
#include "platform/physics/physics.h"

namespace orvessa::physics_internal {

/// Which colliders a search considers.
struct Filter {
  bool Accepts(const ColliderProxy& proxy) const;

  LayerMask layers = LayerMask::All();
  bool triggers = true;
  const Rigidbody* exceptBody = nullptr;
};

/// A tree over all enabled colliders. It catches up with their changes at the start of each search.
class ColliderIndex {
 public:
  void MarkStale(ColliderProxy& proxy);
  void Remove(ColliderProxy& proxy);
  void CatchUp();

  /// The first thing that the convex `mover` meets. `direction` may have any length; zero hits nothing.
  std::optional<RaycastHit> Cast(const Solid& mover, Vector3 direction, float maxDistance, const Filter& filter);
  /// The colliders whose boxes come within `reach` of `solid`'s, oldest first. Valid until the next search.
  const std::vector<ColliderProxy*>& Near(const Solid& solid, btScalar reach, const Filter& filter);

 private:
  btDbvt tree_;
  int insertedSinceRebuild_ = 0;
  std::vector<ColliderProxy*> stale_, found_;
  std::vector<const btDbvtNode*> stack_;
};

}  // namespace orvessa::physics_internal
