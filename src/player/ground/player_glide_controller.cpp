/*
 * Moves the avatar up and down by one signed speed, currentForce. Update settles gliding and
 * flapping from the input and from the isFalling that the last frame left; UpdateCurrentForce then
 * changes the speed and hands it to ApplyPushForce or ApplyGravityForce. The gravity step alone
 * probes the ground, so it finds landings, and the isFalling and canOpenWings it leaves steer the
 * next Update.
 */
#include "player/ground/player_glide_controller.h"

#include "platform/physics/physics.h"
#include "player/core/player_events.h"

namespace orvessa::player {
namespace {

using Bus = PlayerEventsTrackingSystem;

constexpr float kBodyRadius = 0.45f;

void Raise(SceneObject& body, float metres) { body.Translate(Vector3::Up() * metres, Space::World); }

}  // namespace

PlayerGlideController::PlayerGlideController()
    : GlideParameters{.minDistanceFromGround = 0.1f,
                      .maxWalkAngle = 60,
                      .flapCost = 3,
                      .flapPower = 2,
                      .gravityPower = 5,
                      .glidePower = 2,
                      .acceleration = 2,
                      .deceleration = 1,
                      .minTurnValue = 0.1f,
                      .maxTurnValue = 0.5f,
                      .turnSpeed = 5,
                      .timeForGlidingStop = 2,
                      .glideSpeedMultiplier = 2,
                      .canAutoLand = false} {}

PlayerGlideController::GlideState PlayerGlideController::Update(GenericMeterController* stamina, SceneObject& transform,
                                                                float glideInput, bool pushInput, float deltaTime) {
  glideState = {.glideValue = glideInput};
  canGlide = !Physics::SphereCast(transform.Position() + transform.Up(), kBodyRadius, transform.Forward(), 2);

  if (isFalling) {
    UpdateGliding(glideInput > 0, deltaTime);
    if (!isGliding) {
      isPushingUp = false;
    } else if (ShouldPushUp(pushInput)) {
      TryPush(stamina, false);
    }
  } else if (canTakeOffFromGround && glideInput > 0.5f && ShouldPushUp(pushInput)) {
    TryPush(stamina, true);
  } else {
    isPushingUp = isGliding = false;
  }

  UpdateCurrentForce(transform, glideInput, deltaTime);
  return glideState;
}

void PlayerGlideController::UpdateGravityOnly(SceneObject& transform, float deltaTime) {
  isPushingUp = isGliding = false;
  UpdateCurrentForce(transform, 0, deltaTime);
}

void PlayerGlideController::Reset() {
  if (isFalling) Bus::AddEvent<EndedFallingDownEvent>();
  isFalling = isPushingUp = isGliding = canOpenWings = false;
  currentForce = 0;
}

void PlayerGlideController::SetGlideParameters(const GlideParameters& parameters) {
  static_cast<GlideParameters&>(*this) = parameters;
  currentForce = 0;
}

void PlayerGlideController::UpdateGliding(bool wantsGlide, float deltaTime) {
  const bool glides = canGlide && wantsGlide;
  if (isGliding && !glides) {
    timeNotGliding_ += deltaTime;
    // Grace time: with timeForGlidingStop at 2, the glide survives an interruption shorter than 2
    // seconds, and a frame that glides again resets the count.
    isGliding = timeForGlidingStop > timeNotGliding_;
    return;
  }
  timeNotGliding_ = 0;
  if (!isGliding && glides && canOpenWings) {
    isGliding = glideState.didOpenWings = true;
    Bus::AddEvent(StartGlidingEvent{.midAir = true});
  }
}

void PlayerGlideController::TryPush(GenericMeterController* stamina, bool fromGround) {
  if (stamina) {
    // The meter must hold more than the cost: at a flapCost of 3, a value of 3 refuses the flap
    // and 3.1 pays for it.
    if (stamina->currentValue <= flapCost) return;
    stamina->DrainAmount(flapCost, true);
  }
  isPushingUp = glideState.didPushUp = true;
  elapsedPushUpTime_ = 0;
  if (fromGround) {
    // Take-off sets these itself, because the rising branch leaves them untouched and the next
    // Update could otherwise clear the flap as if on the ground.
    canOpenWings = isFalling = isGliding = true;
    Bus::AddEvent(StartGlidingEvent{.midAir = false});
  }
  Bus::AddEvent(WingsFlapEvent{.fromGround = fromGround});
}

void PlayerGlideController::UpdateCurrentForce(SceneObject& transform, float glideValue, float deltaTime) {
  const float response = acceleration * deltaTime;
  bool rises;
  if (isPushingUp) {
    elapsedPushUpTime_ += deltaTime;
    const bool cancelled = elapsedPushUpTime_ > minPushUpTime && glideValue <= pushUpCancelValue;
    isPushingUp = !cancelled && elapsedPushUpTime_ < pushUpTime;
    // At acceleration 2, flapPower 2 and a frame of 0.02 s this adds 2 * 0.02 * 2 = 0.08, so a
    // flap from rest peaks after about 25 frames.
    currentForce = std::min(flapPower, currentForce + response * flapPower);
    rises = currentForce >= 0;
    if (!rises && currentForce < glidePower) currentForce += response * (glidePower - currentForce);
  } else {
    if (isGliding) {
      // With terminalFallVelocity 25 and glidePower 2, input 0 sinks at 12.5, input 0.5 at 7.25
      // and input 1 at 2.
      const float sinkSpeed = LerpUnclamped(terminalFallVelocity / 2, glidePower, glideValue);
      currentForce += response * (-sinkSpeed - currentForce);
    } else {
      currentForce = std::max(-terminalFallVelocity, currentForce - deceleration * deltaTime);
    }
    rises = currentForce > 0;
  }

  if (rises) {
    ApplyPushForce(transform, deltaTime);
  } else {
    ApplyGravityForce(transform, deltaTime);
  }
  glideState.currentYForce = currentForce;
}

void PlayerGlideController::ApplyPushForce(SceneObject& transform, float deltaTime) const {
  const auto ceiling = Physics::SphereCast(transform.Position() + Vector3{0, 0.5f, 0}, kBodyRadius, Vector3::Up(), 1);
  if (!ceiling) Raise(transform, std::abs(currentForce) * deltaTime);
}

void PlayerGlideController::ApplyGravityForce(SceneObject& transform, float deltaTime) {
  const Vector3 position = transform.Position();
  const auto ground = Physics::SphereCast(position + Vector3::Up(), 0.25f, Vector3::Down(), minGlideHeight);
  if (!ground) {
    Raise(transform, -std::abs(currentForce) * deltaTime);
    if (!isFalling) Bus::AddEvent<StartedFallingDownEvent>();
    isFalling = canOpenWings = true;
    glideHeightPercentage_ = 1;
    return;
  }

  // Its y is positive when the avatar has sunk below its rest height and negative above it.
  const Vector3 toRest = ground->point + Vector3::Up() * minDistanceFromGround - position;
  glideHeightPercentage_ = toRest.y / minGlideHeight;
  const float speed = toRest.y > 0 ? gravityPower : std::abs(currentForce);
  const Vector3 step = toRest.Normalized() * (speed * deltaTime);
  const float rise = step.Length() < toRest.Length() ? step.y : toRest.y;

  // A maxWalkAngle of 60 gives 30 / 90 = 0.33, set against a normal's y of 1 on flat ground and 0
  // at a wall.
  const float leastWalkableNormalY = (90 - maxWalkAngle) / 90;
  // Sinking is allowed on any slope, lifting only on walkable ground; a steeper slope pushes the
  // avatar off sideways.
  if (rise < 0 || ground->normal.y > leastWalkableNormalY) Raise(transform, rise);
  if (ground->normal.y < leastWalkableNormalY) transform.Translate(ground->normal.WithY(0) * deltaTime, Space::World);

  // With minDistanceFromGround 0.1, the avatar counts as falling from 0.12 above its rest height,
  // so smaller bumps do not start a fall.
  const bool wasFalling = std::exchange(isFalling, toRest.y <= -0.02f - minDistanceFromGround);
  if (wasFalling && !isFalling) {
    Bus::AddEvent<EndedFallingDownEvent>();
    Bus::AddEvent<LandedOnGroundEvent>();
  }
  if (!isFalling) currentForce = 0;
  // Ground in reach bars opening the wings, though a glide already running may go on until
  // landing.
  canOpenWings = false;
}

}  // namespace orvessa::player
