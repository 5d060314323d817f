/*
 * Moves the dynamic bodies one step forward in a Bullet world and writes the outcome back to their
 * components. `Step` loads each body's pose, velocity and settings into its Bullet counterpart,
 * rebuilds that if its parts have changed, advances the world and stores the results. Solid
 * colliders without a dynamic body take part as obstacles, whose poses `UpdateObstacle` has to set
 * before the step that should see them. `massFrame` links the two views of a body: it is the
 * centre of mass in the object's space, applied on loading and undone on storing.
 */
#include "platform/physics/internal/dynamics.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics/rigidbody.h"

namespace orvessa::physics_internal {
namespace {

/// Bullet multiplies the two sides' values, which gives 0.6.
constexpr btScalar kFriction = 0.775;

// Two rows of a rotation fix the third, so comparing two is enough.
bool IsSamePose(const btTransform& a, const btTransform& b, btScalar tolerance) {
  return a.getOrigin().distance(b.getOrigin()) <= tolerance && a.getBasis()[0].distance(b.getBasis()[0]) <= tolerance &&
         a.getBasis()[1].distance(b.getBasis()[1]) <= tolerance;
}

bool IsSamePart(const BodyProxy::Part& a, const BodyProxy::Part& b) {
  // The local poses are worked out anew for each step, and the tolerance keeps rounding from
  // passing for a new shape.
  return a.shape == b.shape && IsSamePose(a.local, b.local, 1e-3);
}

btVector3 HalfExtents(const btCollisionShape& shape) {
  btVector3 min, max;
  shape.getAabb(btTransform::getIdentity(), min, max);
  return (max - min) / 2;
}

/// Joins the parts into one shape around the mean of their middles.
btCollisionShape& JoinParts(BodyProxy& proxy) {
  btVector3 middle(0, 0, 0);
  for (const BodyProxy::Part& part : proxy.parts) {
    btVector3 min, max;
    part.shape->getAabb(part.local, min, max);
    // Two parts with middles at x = 0 and x = 4 give 2. Without parts the middle stays at the
    // object's origin and the compound is empty.
    middle += (min + max) / (2.0 * static_cast<btScalar>(proxy.parts.size()));
  }
  proxy.massFrame = btTransform(btMatrix3x3::getIdentity(), middle);
  proxy.compound = std::make_unique<btCompoundShape>(false);
  for (const BodyProxy::Part& part : proxy.parts) {
    // Bullet takes a shape's origin as the centre of mass, so the parts are placed relative to
    // that point.
    proxy.compound->addChildShape(proxy.massFrame.inverseTimes(part.local), part.shape.get());
  }
  return *proxy.compound;
}

}  // namespace

Dynamics::Dynamics()
    : solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(&dispatcher_, &broadphase_, solver_.get(), &configuration_)) {
  // Bullet then updates the boxes of active objects alone, which is why a moved obstacle has its
  // box updated by hand.
  world_->setForceUpdateAllAabbs(false);
  // Pushing a body out of a wall gives it no speed: characters are walked into walls by their transforms.
  world_->getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
}

Dynamics::~Dynamics() = default;

void Dynamics::UpdateObstacle(ColliderProxy& proxy) {
  const bool isObstacle = !proxy.collider.IsTrigger() && (!proxy.body || proxy.body->body.IsKinematic());
  // An obstacle whose shape was replaced is taken out and made again below; one that merely moved
  // is kept.
  if (!isObstacle || proxy.obstacleShape != proxy.shape) RemoveObstacle(proxy);
  if (!isObstacle) return;
  if (proxy.obstacle) {
    proxy.obstacle->setWorldTransform(proxy.solid.pose);
    world_->updateSingleAabb(proxy.obstacle.get());
    return;
  }
  // Shares ownership of the shape, as the collision object holds just a bare pointer to it.
  proxy.obstacleShape = proxy.shape;
  proxy.obstacle = std::make_unique<btCollisionObject>();
  proxy.obstacle->setCollisionShape(proxy.shape.get());
  proxy.obstacle->setWorldTransform(proxy.solid.pose);
  proxy.obstacle->setFriction(kFriction);
  // Asleep, the obstacle is left out of the box update in each step. The group and mask below let
  // it meet dynamic bodies but not other obstacles.
  proxy.obstacle->forceActivationState(ISLAND_SLEEPING);
  world_->addCollisionObject(proxy.obstacle.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::DefaultFilter);
}

void Dynamics::RemoveObstacle(ColliderProxy& proxy) {
  // The world keeps a bare pointer, so the object must leave it before it is freed, and the shape
  // goes last.
  if (proxy.obstacle) world_->removeCollisionObject(proxy.obstacle.get());
  proxy.obstacle.reset();
  proxy.obstacleShape.reset();
}

void Dynamics::RemoveBody(BodyProxy& proxy) {
  // Taken apart from the outside in: the world points to the body, the body to the compound, and
  // the compound to the shapes that the parts hold.
  if (proxy.simulated) world_->removeRigidBody(proxy.simulated.get());
  proxy.simulated.reset();
  proxy.compound.reset();
  proxy.parts.clear();
}

void Dynamics::Step(std::span<BodyProxy* const> bodies, Vector3 gravity, float seconds) {
  bool anyDynamic = false;
  for (BodyProxy* proxy : bodies) {
    // A body at a position that is not finite is left out, so that it cannot spread bad numbers
    // through the solver.
    const bool isDynamic = !proxy->body.IsKinematic() && IsFinite(proxy->body.Object().Position());
    isDynamic ? Load(*proxy, gravity, seconds) : RemoveBody(*proxy);
    anyDynamic |= isDynamic;
  }
  if (!anyDynamic) return;
  // Zero substeps makes Bullet take one step of exactly `seconds`, with no fixed step and no
  // interpolation.
  world_->stepSimulation(seconds, 0);
  for (BodyProxy* proxy : bodies) {
    if (proxy->simulated) Store(*proxy);
  }
}

void Dynamics::RebuildIfReshaped(BodyProxy& proxy, const btTransform& objectPose) {
  parts_.clear();
  for (const ColliderProxy* part : proxy.colliders) {
    // Triggers and hollow meshes do not take part, so a body can end up with no parts at all.
    if (part->collider.IsTrigger() || !part->solid.convex) continue;
    parts_.push_back({part->shape, objectPose.inverseTimes(part->solid.pose)});
  }
  // Poses relative to the object do not change as the body moves, so plain motion keeps the Bullet
  // body and the contacts cached for it.
  if (proxy.simulated && std::ranges::equal(parts_, proxy.parts, IsSamePart)) return;
  RemoveBody(proxy);
  proxy.parts = parts_;

  // A single primitive is centred on its own origin and serves as it is. A hull may lie off its
  // origin, so it goes through `JoinParts` to be centred.
  const bool isPrimitive = parts_.size() == 1 && parts_[0].shape->getShapeType() != CONVEX_HULL_SHAPE_PROXYTYPE;
  if (isPrimitive) proxy.massFrame = parts_[0].local;
  btCollisionShape& shape = isPrimitive ? *parts_[0].shape : JoinParts(proxy);
  // The mass of 1 just makes Bullet add the body as a dynamic one; `Load` sets the real mass in
  // the same step.
  proxy.simulated = std::make_unique<btRigidBody>(1, nullptr, &shape);
  proxy.simulated->setWorldTransform(objectPose * proxy.massFrame);
  proxy.simulated->setFriction(kFriction);
  // Otherwise adding the body to the world would give it the world's gravity; `Load` sets gravity
  // body by body.
  proxy.simulated->setFlags(BT_DISABLE_WORLD_GRAVITY);
  // A sleeping body would hang in the air when the scene takes away what it lies on.
  proxy.simulated->setActivationState(DISABLE_DEACTIVATION);
  if (isPrimitive) {
    const btVector3 half = HalfExtents(shape);
    // A body that moves further than its smallest half extent in one step is swept, lest it pass
    // through a thin wall. Half extents (0.5, 0.1, 0.5) give a threshold of 0.1 and a sphere of
    // radius 0.08.
    proxy.simulated->setCcdMotionThreshold(half[half.minAxis()]);
    proxy.simulated->setCcdSweptSphereRadius(half[half.minAxis()] * 0.8);
  }
  world_->addRigidBody(proxy.simulated.get());
}

void Dynamics::Load(BodyProxy& proxy, Vector3 gravity, float seconds) {
  Rigidbody& body = proxy.body;
  const btTransform objectPose = ToBullet(body.Object().Position(), body.Object().Rotation());
  RebuildIfReshaped(proxy, objectPose);

  btRigidBody& simulated = *proxy.simulated;
  const btScalar mass = body.EffectiveMass();
  btVector3 inertia(mass, mass, mass);
  // An empty compound has no extent to work out an inertia from, so the mass itself serves on each
  // axis.
  if (!proxy.parts.empty()) simulated.getCollisionShape()->calculateLocalInertia(mass, inertia);
  const btScalar moves = body.freezePosition ? 0 : 1, turns = body.freezeRotation ? 0 : 1;
  simulated.setMassProps(mass, inertia);
  simulated.setLinearFactor({moves, moves, moves});
  simulated.setAngularFactor(turns);
  simulated.setGravity(ToBullet(body.useGravity ? gravity : Vector3::Zero()));
  proxy.poseBeforeStep = objectPose * proxy.massFrame;
  simulated.setCenterOfMassTransform(proxy.poseBeforeStep);
  // Drag 2 over 0.02 seconds keeps 0.96 of the speed. The clamp makes a very large drag stop the
  // body instead of turning it round.
  simulated.setLinearVelocity(ToBullet(body.velocity_) * moves * Clamp01(1 - body.drag * seconds));
  simulated.setAngularVelocity(ToBullet(body.angularVelocity_) * turns * Clamp01(1 - body.angularDrag * seconds));
  for (const Rigidbody::Push& push : body.pushes_) {
    // Applies just the spin of a push; one through the centre of mass adds none. This has to
    // follow the inertia and the pose, which it uses, and `setAngularVelocity`, which would
    // overwrite it.
    simulated.applyTorqueImpulse(
        (ToBullet(push.point) - proxy.poseBeforeStep.getOrigin()).cross(ToBullet(push.impulse)));
  }
  body.pushes_.clear();
}

void Dynamics::Store(BodyProxy& proxy) {
  Rigidbody& body = proxy.body;
  body.velocity_ = FromBullet(proxy.simulated->getLinearVelocity());
  body.angularVelocity_ = FromBullet(proxy.simulated->getAngularVelocity());
  const btTransform& pose = proxy.simulated->getWorldTransform();
  // A body at rest leaves its transform alone, so its object is not reported as moved and rounding
  // to float does not add up.
  if (IsSamePose(pose, proxy.poseBeforeStep, 1e-6)) return;
  // Undoes the product from `Load`, which turned the object's pose into that of the centre of
  // mass.
  const btTransform objectPose = pose * proxy.massFrame.inverse();
  // Turning about a centre of mass away from the object's origin would shift that origin, so a
  // frozen position is not written at all.
  if (!body.freezePosition) body.Object().SetPosition(FromBullet(objectPose.getOrigin()));
  if (!body.freezeRotation) body.Object().SetRotation(FromBullet(objectPose.getRotation()));
}

}  // namespace orvessa::physics_internal
