/*
 * Keeps the enabled colliders and bodies and runs the physics step in the frame loop. Changes to
 * colliders are only queued here; `Step` then settles bodies and obstacles, detects contacts,
 * moves the bodies and sends the notices, in that order.
 */
#include "platform/physics/internal/physics_world.h"

#include "platform/physics/rigidbody.h"
#include "platform/scene/frame_loop.h"

namespace orvessa::physics_internal {

PhysicsWorld::PhysicsWorld() : system_(FrameLoop::AddSystem(FramePhase::PhysicsStep, [this] { Step(); })) {}

void PhysicsWorld::Add(ColliderProxy& proxy) {
  // Counting starts at 1, as 0 marks a collider outside the world.
  proxy.serial = ++lastSerial_;
  MarkChanged(proxy);
}

void PhysicsWorld::MarkChanged(ColliderProxy& proxy) {
  index.MarkStale(proxy);
  // The flag is true exactly while the collider is queued, so it is queued once however often it
  // changes.
  if (!std::exchange(proxy.staleInStep, true)) changed_.push_back(&proxy);
}

void PhysicsWorld::Remove(ColliderProxy& proxy) {
  // A pointer left in the queue would outlive the collider's stay in the world.
  if (std::exchange(proxy.staleInStep, false)) std::erase(changed_, &proxy);
  index.Remove(proxy);
  dynamics_.RemoveObstacle(proxy);
  Assign(proxy, nullptr);
  proxy.serial = 0;
}

void PhysicsWorld::Remove(BodyProxy& proxy) {
  for (ColliderProxy* collider : std::exchange(proxy.colliders, {})) {
    collider->body = nullptr;
    // Queued again, so that the next step looks up which body it now belongs to.
    MarkChanged(*collider);
  }
  dynamics_.RemoveBody(proxy);
  std::erase(bodies_, &proxy);
}

Filter PhysicsWorld::Resolve(const QueryFilter& filter) const {
  return {filter.layers,
          filter.triggers == Triggers::UseGlobal ? queriesHitTriggers : filter.triggers == Triggers::Hit};
}

void PhysicsWorld::Step() {
  index.CatchUp();
  for (ColliderProxy* proxy : changed_) {
    proxy->staleInStep = false;
    const Ref<Rigidbody> body = proxy->collider.AttachedBody();
    Assign(*proxy, body ? body->proxy_->get() : nullptr);
    dynamics_.UpdateObstacle(*proxy);
  }
  changed_.clear();
  // Before the solver, which parts what has run into each other.
  contacts_.Detect(bodies_, index);
  dynamics_.Step(bodies_, gravity, Time::FixedStep());
  contacts_.Notify();
}

void PhysicsWorld::Assign(ColliderProxy& proxy, BodyProxy* body) {
  if (proxy.body == body) return;
  if (proxy.body) std::erase(proxy.body->colliders, &proxy);
  if (body) body->colliders.push_back(&proxy);
  proxy.body = body;
}

}  // namespace orvessa::physics_internal
