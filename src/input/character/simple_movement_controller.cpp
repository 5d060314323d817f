#include "input/character/simple_movement_controller.h"

#include <algorithm>

#include "input/character/character_probes.h"
#include "level/physics/layer_mask_util.h"
#include "platform/physics/rigidbody.h"

namespace orvessa::input {
namespace {

constexpr float kFloorProbeLength = 2;
constexpr float kPushImpulse = 4;
constexpr float kUnstickSpeed = 3;
/// How far a slide that is blocked bends away from the wall: about 17 degrees.
constexpr float kSlideAway = 0.3f;

QueryFilter SolidWorld() { return {level::LayerMaskUtil::LayerMaskExcludingPlayer(), Triggers::Ignore}; }

Physics::Hit SweepBody(const SceneObject& transform, Vector3 direction, float distance) {
  return Physics::CapsuleCast(BodyCapsule(transform, 0.35f, 1.4f, 0.3f), direction, distance);
}

/// Takes back a step that ended inside something, and edges away from it.
void FixOverlapping(SceneObject& transform, Vector3 oldPosition) {
  const Physics::Colliders inside = Physics::OverlapCapsule(BodyCapsule(transform, 0.3f, 1.2f, 0.25f), SolidWorld());
  if (inside.empty()) return;
  transform.SetPosition(oldPosition);
  const Physics::Colliders nearby = Physics::OverlapCapsule(BodyCapsule(transform, 0.5f, 1.5f, 0.5f), SolidWorld());
  if (nearby.empty()) return;
  // What the step ran into, rather than whatever else is near, such as the floor.
  const auto entered = std::ranges::find_first_of(nearby, inside);
  Collider& obstacle = **(entered != nearby.end() ? entered : nearby.begin());
  // Away from the nearest surface, also of a mesh: backing off along the facing would carry a character that has
  // turned its back on a thin wall, such as a rail, out through it.
  const Vector3 back = -transform.Forward().WithY(0);
  Vector3 push = obstacle.IsTerrain() ? back : (oldPosition - obstacle.ClosestPoint(oldPosition)).WithY(0);
  // From inside a solid, or exactly on a mesh, no surface is nearest: it backs off as it came.
  if (push.Length() < 1e-4f) push = back;
  transform.Translate(push.Normalized() * Time::Delta() * kUnstickSpeed, Space::World);
}

}  // namespace

void SimpleMovementController::MoveTarget(State newState, Vector3 direction, float amount, SceneObject& transform,
                                          bool updateOnSweep, bool immediate, float deltaTime) {
  state = newState;
  const float speed = UpdateCurrentSpeed(Clamp01(amount), direction, immediate, deltaTime);
  const Vector3 floor = GetFloorNormal(transform);
  const Vector3 alongFloor = Cross(Cross(floor, direction), floor);
  // Slopes lengthen the step by up to a fifth.
  const Vector3 wanted = alongFloor * (1 + 0.2f * std::min(1.0f, 2 * std::abs(alongFloor.y)));
  actualDirection += (wanted - actualDirection) * 2 * deltaTime;
  const Vector3 stepDirection = wanted.WithY(actualDirection.y);
  const Vector3 step = stepDirection * StepLength(speed);

  const Physics::Hit hit = SweepBody(transform, stepDirection, step.Length());
  if (!hit) {
    const Vector3 before = transform.Position();
    transform.SetPosition(before + step / 1.001f);
    FixOverlapping(transform, before);
    return;
  }
  if (!updateOnSweep) return;
  // The direction is kept as a unit vector: the slope's lengthening of the step would otherwise grow frame by frame.
  UpdateCurrentSpeed(std::max(speed, 0.1f) / 1.02f, stepDirection.Normalized(), true, deltaTime);
  if (const auto body = hit->collider->AttachedBody())
    body->AddImpulseAtPosition(hit->normal * -kPushImpulse, hit->point);
  if (Dot(transform.Forward(), hit->normal) > -minStrafeAngle) SlideAlong(hit->normal, transform);
}

float SimpleMovementController::UpdateCurrentSpeed(float newSpeed, Vector3 direction, bool immediate, float deltaTime) {
  float rate = (newSpeed > 0 ? accelerationSpeed : decelerationSpeed) * deltaTime;
  float factor = 1;
  if (std::abs(currentTurn) > 0.05f) {
    rate *= decelarationOnTurn;
    if (lastDistanceFromGround < 1) factor = speedMultiplierOnTurn;
  }
  currentSpeed = immediate ? newSpeed : currentSpeed + rate * (factor * newSpeed - currentSpeed);
  currentDirection = direction;
  return currentSpeed;
}

void SimpleMovementController::SetSpeedMultiplier(float multiplier, float updateSpeed) {
  speedMultiplier =
      updateSpeed > 0 ? speedMultiplier + (multiplier - speedMultiplier) * Time::Delta() * updateSpeed : multiplier;
}

float* SimpleMovementController::FloatField(std::string_view name) {
  return FindFloatField(name, {{"movementSpeed", &movementSpeed},
                               {"minMovement", &minMovement},
                               {"maxMovement", &maxMovement},
                               {"turnSpeed", &turnSpeed},
                               {"minTurn", &minTurn},
                               {"maxTurn", &maxTurn},
                               {"turnCompensation", &turnCompensation},
                               {"accelerationSpeed", &accelerationSpeed},
                               {"decelerationSpeed", &decelerationSpeed},
                               {"minStrafeAngle", &minStrafeAngle},
                               {"speedMultiplierOnTurn", &speedMultiplierOnTurn},
                               {"decelarationOnTurn", &decelarationOnTurn},
                               {"speedMultiplier", &speedMultiplier}});
}

Vector3 SimpleMovementController::GetFloorNormal(const SceneObject& transform) {
  const Physics::Hit hit =
      Physics::Raycast(transform.Position(), transform.Forward() + Vector3::Down(), kFloorProbeLength, SolidWorld());
  const bool isWall = hit && hit->normal.y < 0.1f;
  if (!isWall) lastDistanceFromGround = hit ? hit->distance : kFloorProbeLength;
  return hit && !isWall ? hit->normal : Vector3::Up();
}

float SimpleMovementController::StepLength(float speed) const {
  return Time::Delta() * speed * movementSpeed * speedMultiplier;
}

void SimpleMovementController::SlideAlong(Vector3 normal, SceneObject& transform) const {
  const Vector3 axis = Dot(transform.Right(), normal) > 0 ? Vector3::Up() : Vector3::Down();
  const Vector3 slide = Cross(normal, axis).Normalized();
  const float length = StepLength(currentSpeed);
  const Vector3 before = transform.Position();
  if (!SweepBody(transform, slide, length)) {
    transform.SetPosition(before + slide * length);
  } else if (const Vector3 away = (slide + normal.WithY(0) * kSlideAway).Normalized();
             !SweepBody(transform, away, length)) {
    // A wall that curves round the character, such as the outside of a bend, meets it again along the slide.
    transform.SetPosition(before + away * length);
  }
  FixOverlapping(transform, before);
}

}  // namespace orvessa::input
