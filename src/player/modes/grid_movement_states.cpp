/*
 * Runs the hop cycle: idle takes a direction and builds a step, the step follows the curve until
 * its time is up or something blocks it, and the fall drops to the ground and builds the next
 * idle. Hits reuse the step's movement with another target, while the water state only waits and
 * then puts the player back. A step's direction is filled in before the change is asked for,
 * because its start works out the target from it.
 */
#include "player/modes/grid_movement_states.h"

#include "player/core/player_events.h"

namespace orvessa::player {
namespace {

using Effects = GridMovementEffectManager;
using PlatformType = world::GridPlatform::GridPlatformType;

GridMovementController::MovementResult RawStep(GridMovementBehaviour& behaviour, float deltaTime) {
  return behaviour.movementController.UpdateRawMovement(behaviour.GetTransform(), true, deltaTime);
}

void ToFall(GridMovementBehaviour& behaviour) { behaviour.ChangeState(std::make_shared<GridMovementFallState>()); }

}  // namespace

// Takes a raw step of its own, so that the platform underneath is known at once; without one, no
// landing is reported and the sinking flag stays as it was.
void GridMovementIdleState::OnStart() {
  const auto result = RawStep(*behaviour, Time::Delta());
  if (!result.platform) return;
  PlayerEventsTrackingSystem::AddEvent(
      PlayerLandedOnGridPlatform{.type = result.platform->type, .platform = result.platform});
  behaviour->SetSinking(result.platform->type == PlatformType::Sinking);
}

void GridMovementIdleState::Update(float deltaTime) {
  elapsedTime += deltaTime;
  const auto result = RawStep(*behaviour, deltaTime);
  if (const auto& platform = result.platform) {
    if (platform->canSpawnOn) behaviour->lastGoodPlatform = platform;
    SceneObject& transform = behaviour->GetTransform();
    const Vector3 position = transform.Position(), center = platform->GetPosition();
    // Only x and z are pulled in; the height stays as the raw step left it. With `snapTime` at 1
    // the weight is 0.5 after half a second and 1 from one second on, which then holds the player
    // on the centre even if the platform moves.
    transform.SetPosition(Lerp(position, {center.x, position.y, center.z}, Clamp01(elapsedTime / snapTime)));
  }
  if (minIdleTime >= elapsedTime || behaviour->Player().HasTag<DisableInput>()) return;
  const Vector3 direction = behaviour->GetInputDirection();
  if (direction == Vector3{}) return;

  auto step = std::make_shared<GridMovementStepState>();
  step->direction = direction;
  step->time = behaviour->movementController.stepTime;
  step->verticalPower = behaviour->movementController.jumpPower;
  if (direction.z > 0) behaviour->Play(&Effects::jumpFeedback);
  if (direction.z < 0) behaviour->Play(&Effects::jumpBackFeedback);
  if (direction.x < 0) behaviour->Play(&Effects::jumpLeftFeedback);
  if (direction.x > 0) behaviour->Play(&Effects::jumpRightFeedback);
  behaviour->ChangeState(step);
}

void GridMovementFallState::Update(float deltaTime) {
  const auto result = RawStep(*behaviour, deltaTime);
  if (!result.isGrounded) return;
  auto idle = std::make_shared<GridMovementIdleState>();
  if (const auto& platform = result.platform) {
    if (const auto* effects = behaviour->Effects()) effects->PlayLandingFeedback(platform->type);
    // The wait is handed to the new idle state, which takes no input until more than `minIdleTime`
    // has passed.
    if (platform->idleTimesNeeded > 0) {
      idle->minIdleTime = platform->minIdleTime;
      platform->OnIdle();
    }
  } else if (const auto* effects = behaviour->Effects()) {
    effects->PlayLandingFeedback(PlatformType::Normal);
  }
  behaviour->ChangeState(idle);
}

std::optional<StateTypes> GridMovementFallState::DisallowedStates() const {
  return StateTypes{typeid(GridMovementMoveState)};
}

void GridMovementMoveState::Update(float deltaTime) {
  // A hop that has used up its time only asks for the fall and takes a raw step. A `time` of zero
  // also ends here, before the division by it below.
  if (elapsedTime >= time) {
    ToFall(*behaviour);
    RawStep(*behaviour, deltaTime);
    return;
  }
  elapsedTime += deltaTime;
  SceneObject& transform = behaviour->GetTransform();
  const Vector3 before = transform.Position();
  auto& controller = behaviour->movementController;
  // Uses the progress from before this frame: with `time` at 1 and frames of 0.25 s, the points
  // are taken at 0, 0.25, 0.5 and 0.75. Over a platform, the idle state's centring covers the
  // rest.
  const auto result = controller.UpdateGridStep(transform, verticalPower, origin, target, progress);
  // The fall after a hop goes on at the hop's last speed.
  if (deltaTime > 0) controller.velocity = (transform.Position() - before) / deltaTime;
  if (result.didMoveForward) {
    progress += deltaTime / time;
  } else {
    ToFall(*behaviour);
  }
  if (elapsedTime >= time) ToFall(*behaviour);
}

void GridMovementStepState::OnStart() {
  origin = behaviour->GetTransform().Position();
  // `direction` is a unit step, so a hop to the right with a pitch of 2 ends at the origin plus
  // (2, 0, 0), at the same height.
  target = origin + direction * behaviour->movementController.movementPower;
  behaviour->SetSinking(false);
}

std::optional<StateTypes> GridMovementStepState::DisallowedStates() const {
  return StateTypes{typeid(GridMovementMoveState)};
}

void GridMovementHitState::OnStart() {
  origin = behaviour->GetTransform().Position();
  target = behaviour->ReturnPoint();
  behaviour->Play(&Effects::hitByEnemyFeedback);
}

std::optional<StateTypes> GridMovementHitState::DisallowedStates() const {
  return StateTypes{typeid(GridMovementStepState)};
}

void GridMovementFellInWaterState::OnStart() { behaviour->SetSinking(true); }

// Replaces the curve movement altogether: `time` itself counts down, and origin, target and
// progress go unused.
void GridMovementFellInWaterState::Update(float deltaTime) {
  // The water pulls the character down meanwhile.
  time -= deltaTime;
  if (time > 0) return;
  behaviour->GetTransform().SetPosition(behaviour->ReturnPoint() + Vector3{0, 0.3f, 0});
  ToFall(*behaviour);
}

std::optional<StateTypes> GridMovementFellInWaterState::AllowedStates() const {
  return StateTypes{typeid(GridMovementFallState), typeid(GridMovementIdleState)};
}

std::optional<StateTypes> GridMovementFellInWaterState::DisallowedStates() const {
  return StateTypes{typeid(GridMovementMoveState)};
}

}  // namespace orvessa::player
