#pragma once

#include <optional>
#include <vector>

#include "platform/physics/colliders.h"

namespace orvessa {

/// Objects on this layer are left out of queries that name no mask.
inline constexpr int kIgnoreCastsLayer = 2;
inline constexpr LayerMask kDefaultCastLayers = ~LayerMask::Of({kIgnoreCastsLayer});

/// Whether a query considers trigger volumes.
enum class Triggers { UseGlobal, Ignore, Hit };

/// Which colliders a query considers: pass a mask, a `Triggers` value, or both in braces.
struct QueryFilter {
  QueryFilter(LayerMask layers = kDefaultCastLayers, Triggers triggers = Triggers::UseGlobal)
      : layers(layers), triggers(triggers) {}
  QueryFilter(Triggers triggers) : triggers(triggers) {}

  LayerMask layers = kDefaultCastLayers;
  Triggers triggers;
};

struct RaycastHit {
  Ref<Collider> collider;
  Vector3 point;       ///< On the collider.
  Vector3 normal;      ///< Out of the collider; at an edge, toward the cast shape.
  float distance = 0;  ///< How far the shape got.
};

struct OrientedBox {
  Vector3 center, halfExtents;
  Quaternion rotation;
};

/// Queries over the enabled colliders, as their objects stand at this very moment.
///
/// A cast gives the nearest hit and ignores every collider that its shape overlaps at the start; one that it merely
/// touches is hit at distance 0 if the cast goes into it. A direction may have any length; zero hits nothing.
/// An overlap lists the colliders in the order in which they were enabled.
class Physics {
 public:
  using Hit = std::optional<RaycastHit>;
  using Colliders = std::vector<Ref<Collider>>;

  static Hit Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity, QueryFilter filter = {});
  static Hit SphereCast(Vector3 center, float radius, Vector3 direction, float maxDistance = kInfinity,
                        QueryFilter filter = {});
  static Hit CapsuleCast(const Capsule& capsule, Vector3 direction, float maxDistance = kInfinity,
                         QueryFilter filter = {});
  static Hit BoxCast(const OrientedBox& box, Vector3 direction, float maxDistance = kInfinity, QueryFilter filter = {});

  static Colliders OverlapSphere(Vector3 center, float radius, QueryFilter filter = {});
  static Colliders OverlapCapsule(const Capsule& capsule, QueryFilter filter = {});
  static Colliders OverlapBox(const OrientedBox& box, QueryFilter filter = {});

  /// What `Triggers::UseGlobal` means; false at first.
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  /// (0, -9.81, 0) at first.
  static Vector3 Gravity();
};

}  // namespace orvessa
