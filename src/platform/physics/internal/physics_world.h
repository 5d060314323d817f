/*
 * Declares the one shared registry that components report to, queries read and the physics step
 * works through.
 */
#pragma once

#include <vector>

#include "platform/core/process_state.h"
#include "platform/physics/internal/contact_tracker.h"
#include "platform/physics/internal/dynamics.h"

namespace orvessa::physics_internal {

/// All enabled colliders and bodies, and the physics step.
class PhysicsWorld {
 public:
  PhysicsWorld();

  void Add(ColliderProxy& proxy);
  void MarkChanged(ColliderProxy& proxy);
  void Remove(ColliderProxy& proxy);
  void Add(BodyProxy& proxy) { bodies_.push_back(&proxy); }
  void Remove(BodyProxy& proxy);

  Filter Resolve(const QueryFilter& filter) const;

  ColliderIndex index;
  Vector3 gravity{0, -9.81f, 0};
  bool queriesHitTriggers = false;

 private:
  void Step();
  static void Assign(ColliderProxy& proxy, BodyProxy* body);

  // Neither list owns its proxies, so each must be removed before it is destroyed.
  std::vector<BodyProxy*> bodies_;
  std::vector<ColliderProxy*> changed_;
  uint64_t lastSerial_ = 0;
  Dynamics dynamics_;
  ContactTracker contacts_;
  // Declared last, so it is created after and destroyed before the members that `Step` uses.
  Subscription system_;
};

inline PhysicsWorld& World() { return ProcessState<PhysicsWorld>(); }

}  // namespace orvessa::physics_internal
