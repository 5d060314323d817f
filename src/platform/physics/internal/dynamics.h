#pragma once

#include <memory>
#include <span>

#include "platform/physics/internal/proxies.h"

class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace orvessa::physics_internal {

/// Moves the dynamic bodies. The scene holds the truth: each step reads the poses from it and writes them back.
class Dynamics {
 public:
  Dynamics();
  ~Dynamics();

  /// Adds, moves or removes the collider's obstacle, as it now needs.
  void UpdateObstacle(ColliderProxy& proxy);
  void RemoveObstacle(ColliderProxy& proxy);
  void RemoveBody(BodyProxy& proxy);
  void Step(std::span<BodyProxy* const> bodies, Vector3 gravity, float seconds);

 private:
  void RebuildIfReshaped(BodyProxy& proxy, const btTransform& objectPose);
  void Load(BodyProxy& proxy, Vector3 gravity, float seconds);
  static void Store(BodyProxy& proxy);

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::vector<BodyProxy::Part> parts_;
};

}  // namespace orvessa::physics_internal
