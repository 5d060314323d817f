/*
 * Runs one frame of wall climbing for each call to ClimbIfPossible: it reads the input, probes for
 * a wall ahead, moves the character up and keeps it turned to the surface. The elapsedTime field
 * serves as two meters, climbing time spent or cooldown time passed, and isCoolingDown tells
 * which. Changes of wall go through SetClimbable, which tells the walls about them in order.
 */
#include "input/character/simple_climb_controller.h"

#include "input/character/character_probes.h"
#include "platform/physics/rigidbody.h"

namespace orvessa::input {
namespace {

void TurnToward(SceneObject& transform, Vector3 direction) {
  transform.SetRotation(Slerp(transform.Rotation(), Quaternion::LookRotation(direction), Time::Delta() * 5));
}

// Without a Rigidbody no sweep is made and the step is taken in full. A blocked step is not
// shortened: the frame goes into turning toward the obstacle instead.
void MoveUp(SceneObject& transform, Vector3 step) {
  const Ref<Rigidbody> body = transform.Find<Rigidbody>();
  if (const Physics::Hit hit = body ? body->SweepTest(step, step.Length(), Triggers::Ignore) : std::nullopt) {
    TurnToward(transform, -hit->normal);
  } else {
    transform.Translate(step, Space::World);
  }
}

/// Turns to the wall and creeps toward it, until a thin probe in front of the chest touches it.
void Face(SceneObject& transform, Vector3 direction) {
  const Quaternion before = transform.Rotation();
  TurnToward(transform, direction);
  const OrientedBox probe{
      transform.Position() + transform.Up() + transform.Forward() * 0.53f, {0.1f, 0.75f, 0.01f}, transform.Rotation()};
  const bool touches = !Physics::OverlapBox(probe, Triggers::Ignore).empty();
  // The old rotation comes back before the move, so the back-off follows the old facing. Steps of
  // 0.01 back or forth then hold the character at about the probe's reach.
  if (touches) transform.SetRotation(before);
  transform.Translate(transform.Forward() * (touches ? -0.01f : 0.01f), Space::World);
}

}  // namespace

Ref<Climbable> SimpleClimbController::ClimbIfPossible(const std::function<ClimbInputResult()>& input, CanClimb& climber,
                                                      SceneObject& transform) {
  if (isCoolingDown) {
    // Repeated on each cooldown frame, but it only has an effect if a wall is still set, as after
    // an outside call to SetCooldownOn.
    SetClimbable(nullptr, climber);
    elapsedTime += Time::Delta();
    TurnToward(transform, LevelForward(transform));
    if (elapsedTime > cooldownTime) SetCooldownOff();
    return nullptr;
  }
  if (const ClimbInputResult result = input(); result.hasInput) {
    Climb(result.inputValue, climber, transform);
  } else if (climbable) {
    LetGo(climber, transform);
  }
  // With a rechargeSpeed of 2, four seconds of climbing are regained in two seconds off the wall.
  if (!climbable) elapsedTime = std::max(0.0f, elapsedTime - Time::Delta() * rechargeSpeed);
  return climbable;
}

void SimpleClimbController::SetCooldownOn() {
  isCoolingDown = true;
  elapsedTime = 0;
}

void SimpleClimbController::SetCooldownOff() {
  isCoolingDown = false;
  elapsedTime = 0;
}

float* SimpleClimbController::FloatField(std::string_view name) {
  return FindFloatField(name, {{"maxClimbTime", &maxClimbTime},
                               {"climbSpeed", &climbSpeed},
                               {"cooldownTime", &cooldownTime},
                               {"rechargeSpeed", &rechargeSpeed},
                               {"climbYBuffer", &climbYBuffer}});
}

void SimpleClimbController::Climb(float amount, CanClimb& climber, SceneObject& transform) {
  const OrientedBox probe{
      transform.Position() + transform.Up() * climbYBuffer, {0.2f, 0.2f, 0.2f}, transform.Rotation()};
  const Physics::Hit hit = Physics::BoxCast(probe, transform.Forward(), 1, Triggers::Ignore);
  if (!hit) {
    if (!climbable) return;
    // The wall has ended: step over its top.
    transform.Translate(LevelForward(transform) + Vector3::Up() * climbYBuffer, Space::World);
    return LetGo(climber, transform);
  }
  // An obstacle without a Climbable passes null here, which ends a climb in progress.
  SetClimbable(hit->collider->Object().Find<Climbable>(), climber);
  if (!climbable) return;
  elapsedTime += Time::Delta();
  MoveUp(transform, transform.Up() * amount * climbSpeed);
  Face(transform, -hit->normal);
  if (elapsedTime > maxClimbTime) {
    SetCooldownOn();
    SetClimbable(nullptr, climber);
  }
}

void SimpleClimbController::LetGo(CanClimb& climber, SceneObject& transform) {
  transform.SetRotation(Quaternion::LookRotation(LevelForward(transform)));
  SetClimbable(nullptr, climber);
}

void SimpleClimbController::SetClimbable(Ref<Climbable> wall, CanClimb& climber) {
  // The old wall hears of its end before the new one starts. Staying on the same wall repeats only
  // OnClimbing.
  if (climbable && climbable != wall) climbable->OnEndClimbing(climber);
  climbable = wall;
  if (climbable) climbable->OnClimbing(climber);
}

}  // namespace orvessa::input
