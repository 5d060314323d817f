/*
 * Turns a landing from above into a bounce and a reaction. A JumpableObject checks the height,
 * lets its HitFromJumpHandler throw the jumper off, and then tells its delegate. The enemy and the
 * trampoline make themselves that delegate in OnCreate and hand over their own bounce settings, so
 * the volume's own settings are replaced.
 */
#include "world/objects/obstacles/jumpable.h"

#include "world/objects/effects.h"

namespace orvessa::world {

bool HitFromJumpHandler::OnHitFromAbove(SceneObject& other, player::JumpableTarget& jumpTarget) const {
  const auto jumper = other.Find<player::CanJumpOnTarget>();
  if (!jumper) return false;
  jumper->JumpOffTarget(jumpTarget, {0, jumpPower, horizontalPower}, movementPauseTime);
  SpawnEffect(hitFromAboveEffect, jumpTarget.GetTransform().Position());
  return true;
}

void JumpableObject::OnTriggerEnter(Collider& other) {
  // For an origin at y 2 and a yDelta of 0.1, the lowest point must lie above 2.1; contact from
  // the side ends here.
  if (other.WorldBounds().Min().y <= Object().Position().y + jumpHitHandler.yDelta) return;
  const auto jumper = other.Object().Find<player::CanJumpOnTarget>();
  // The 1 merely fills the argument, since OnHitFromAbove turns away a body that cannot jump
  // before the delegate sees any power.
  OnJumpedOn(other.Object(), jumper ? jumper->GetJumpPower() : 1);
}

void JumpableObject::OnJumpedOn(SceneObject& jumper, float power) {
  if (jumpHitHandler.OnHitFromAbove(jumper, *this) && jumpDelegate) jumpDelegate->OnJumpedOn(jumper, power);
}

void JumpableDamageDealingObstacle::OnCreate() {
  jumpTarget->jumpHitHandler = jumpHitHandler;
  jumpTarget->jumpDelegate = this;
}

void JumpableDamageDealingObstacle::OnTriggerEnter(Collider& other) {
  if (other.Object().Position().y > Object().Position().y + maxY) return;
  DamageDealingObstacle::OnTriggerEnter(other);
  PlayFeedback(onHitFeedback);
}

void JumpableDamageDealingObstacle::OnJumpedOn(SceneObject& jumper, float power) {
  if (!jumpHitHandler.OnHitFromAbove(jumper, *this)) return;
  health.DrainAmount(power, true);
  // A jump that leaves something in the meter still bounces, but earns no points and no event.
  if (!health.IsDrained()) return;
  if (const auto scorer = jumper.Find<player::HasScore>()) scorer->AddPoints(killScoreValue);
  SpawnEffect(hitEffect, Object().Position());
  DestroySelf();
  player::PlayerEventsTrackingSystem::AddEvent<player::PlayerDestroyedEnemyEvent>();
}

void TrampolineBehaviour::OnCreate() {
  if (!jumpObject) return;
  jumpObject->jumpDelegate = this;
  jumpObject->jumpHitHandler = handler;
}

void TrampolineBehaviour::OnJumpedOn(SceneObject&, float) {
  if (animator) animator->Play("Bounce");
}

}  // namespace orvessa::world
