/*
 * Keeps a vehicle floating above the ground, and moves and turns it by testing capsules against
 * the scene and then writing its position and rotation directly. UpdateGravity grows currentForce,
 * which ApplyGravityForce spends as the frame's vertical speed, so the two run in that order;
 * UpdateForwardForce keeps a currentSpeed of its own. A move or turn is usually tried first and
 * checked with TestOverlap. On contact the old pose comes back, often with a small PushFromOverlap
 * so that the next attempt starts from a clearer place.
 */
#include "player/vehicles/hovering_controller.h"

#include <algorithm>
#include <cmath>

#include "level/physics/layer_mask_util.h"
#include "platform/physics/collider.h"

namespace orvessa::player {

namespace {

QueryFilter MainMask() { return {level::LayerMaskUtil::GetMainMask(), Triggers::Ignore}; }
QueryFilter MaskWithoutPlayer() { return {level::LayerMaskUtil::LayerMaskExcludingPlayer(), Triggers::Ignore}; }

// An angle of 60 gives 0.667, which is compared with the y of unit vectors: a nose counts as too
// steep above about 42 degrees, and ground above about 70.
float Ratio(float maxAngle) { return maxAngle / 90; }

}  // namespace

void HoveringController::UpdateGravity(float deltaTime) {
  currentForce = std::min(maxFallSpeed, currentForce + gravity * deltaTime);
}

void HoveringController::ApplyGravityForce(SceneObject& transform, float deltaTime) {
  const Vector3 position = transform.Position();
  // The sweep is at least as long as this frame's fall, so a fast vehicle cannot drop through
  // ground that it never looked for.
  const float sweep = std::max(traceDownInfo.distance, std::abs(currentForce) * deltaTime);
  const auto hit = Physics::CapsuleCast(traceDownInfo.For(transform), Vector3::Down(), sweep, MaskWithoutPlayer());
  if (hit) {
    const float rise = hit->point.y + minDistanceFromGround - position.y;
    // Replaces the gathered fall speed, so a vehicle below its height climbs at 0.2 metres a
    // second: when it is 0.3 too low, a frame of 0.02 seconds lifts it by 0.004.
    if (rise > 0) currentForce = 0.2f;
    // Only the ground's height counts: where along its length a capsule meets flat ground is arbitrary, and a
    // sideways part would slow the vertical step so much that the vehicle, sunk below its height, never got back up
    // to it, nor ever came to rest at it.
    const Vector3 toHover{0, rise, 0};
    const float distance = toHover.Length();
    const Vector3 direction = distance > 1e-5f ? toHover / distance : Vector3{};
    const float step = std::abs(currentForce) * deltaTime;
    float move = rise;
    if (step < distance) move = direction.y * step;
    // Climbing or arriving restarts the fall from zero; the speed carries over only while the
    // vehicle is still sinking toward its height.
    if (move > 0 || step >= distance) currentForce = 0;
    transform.SetPosition(position + Vector3{0, move, 0});
    if (TestOverlap(transform)) {
      transform.SetPosition(position + transform.Up() * deltaTime);
      return;
    }
    // Ground that was found only because a fast fall lengthened the sweep is still too far away to
    // tilt for, so the vehicle levels out instead.
    AlignToNormal(transform, hit->distance <= traceDownInfo.distance ? hit->normal : Vector3::Up(), deltaTime);
    return;
  }
  transform.SetPosition(position + Vector3::Down() * (std::abs(currentForce) * deltaTime));
  if (const auto overlap = TestOverlap(transform)) {
    transform.SetPosition(position);
    PushFromOverlap(transform, *overlap, deltaTime);
    return;
  }
  AlignToNormal(transform, Vector3::Up(), deltaTime);
}

MoveForwardResult HoveringController::UpdateForwardForce(SceneObject& transform, float speed, float acceleration,
                                                         float deltaTime, int iteration) {
  MoveForwardResult result;
  const float limit = Ratio(maxAngle);
  for (; iteration > 0; --iteration) {
    // This runs once per pass, so a move that is blocked and tried again also accelerates again.
    currentSpeed += acceleration * deltaTime * (speed - currentSpeed);
    if (transform.Forward().y > limit) {
      currentSpeed *= 0.25f;
      if (currentSpeed < 1) break;
    }
    const float distance = currentSpeed * deltaTime;
    const auto hit = Physics::CapsuleCast(traceForwardInfo.For(transform), transform.Forward(), distance, MainMask());
    if (!hit) {
      const Vector3 before = transform.Position();
      transform.SetPosition(before + transform.Forward() * distance);
      const auto overlap = TestOverlap(transform);
      if (!overlap) break;
      transform.SetPosition(before);
      PushFromOverlap(transform, *overlap, deltaTime);
      continue;
    }
    const Vector3 normal = hit->normal;
    // A slope of 45 degrees gives 0.29 and is climbed by tilting and sweeping again; a vertical
    // wall gives 1 and turns the vehicle away from it.
    if (1 - normal.y < limit) {
      AlignToNormal(transform, normal, deltaTime);
      continue;
    }
    currentSpeed /= 1.15f;
    const Quaternion before = transform.Rotation();
    const Vector3 away = Vector3{normal.x, 0, normal.z}.Normalized();
    transform.SetRotation(Slerp(before, Quaternion::LookRotation(away), 3 * deltaTime));
    if (!result.didHit) result = {.didHit = true, .objectHit = *hit};
    if (const auto overlap = TestOverlap(transform)) {
      transform.SetRotation(before);
      PushFromOverlap(transform, *overlap, deltaTime);
    }
  }
  return result;
}

// A blocked turn is undone, the vehicle is nudged, and the turn is tried again from the new
// position. If every try is blocked, the rotation ends as it began.
void HoveringController::Turn(SceneObject& transform, float speed, float deltaTime, int iteration) {
  for (; iteration > 0; --iteration) {
    const Quaternion before = transform.Rotation();
    transform.SetRotation(Quaternion::AngleAxis(speed * deltaTime, transform.Up()) * before);
    const auto overlap = TestOverlap(transform);
    if (!overlap) return;
    transform.SetRotation(before);
    PushFromOverlap(transform, *overlap, deltaTime);
  }
}

void HoveringController::AlignToNormal(SceneObject& transform, Vector3 normal, float deltaTime) {
  const Vector3 right = transform.Right();
  const float limit = Ratio(maxAngle);
  // This is the y of the cross product below, the nose direction aimed for. Tilting is refused
  // only if both the present and the wanted nose are too steep, so a steep vehicle can still level
  // out.
  const float c = right.z * normal.x - right.x * normal.z;
  if (transform.Forward().y > limit && c > limit) return;
  const Quaternion before = transform.Rotation();
  const Vector3 forward = Cross(right, normal);
  if (forward.Length() <= 1e-5f) return;
  transform.SetRotation(
      Slerp(before, Quaternion::LookRotation(forward, Vector3::Up()), groundAlignmentSpeed * deltaTime));
  if (TestOverlap(transform)) {
    transform.SetPosition(transform.Position() + transform.Up() * deltaTime);
    transform.SetRotation(before);
  }
}

Ref<Collider> HoveringController::TestOverlap(const SceneObject& transform) const {
  for (const auto& collider : Physics::OverlapCapsule(overlapInfo.For(transform), MainMask())) {
    if (collider && !collider->Object().IsDescendantOf(transform) && &collider->Object() != &transform) return collider;
  }
  return {};
}

// Each push covers one metre per second of frame time, so getting out of a deep overlap takes many
// calls.
void HoveringController::PushFromOverlap(SceneObject& transform, Collider& collider, float deltaTime) {
  if (collider.IsTerrain()) {
    transform.SetPosition(transform.Position() + transform.Up() * deltaTime);
    return;
  }
  const Vector3 position = transform.Position();
  const Vector3 away = position - collider.ClosestPoint(position);
  if (away.Length() <= 1e-5f) return;
  transform.SetPosition(position + away.Normalized() * deltaTime);
}

}  // namespace orvessa::player
