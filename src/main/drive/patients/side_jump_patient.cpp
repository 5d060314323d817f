#include "main/drive/patients/side_jump_patient.h"

#include "level/status/level_status_controller.h"
#include "missions/feedback/cards/feedback_motion_instruction.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene.h"
#include "world/objects/collectables/collectable_item.h"
#include "world/objects/obstacles/damage_dealing_obstacle.h"

namespace orvessa::main {
namespace {

using simulator::Body;
using simulator::Movement;

constexpr float kPinchSeconds = 0.25f, kReleaseSeconds = 0.25f;
/// How far the hero runs between a pinch and its jump.
constexpr float kLeadMetres = 2.2f;

/// Solid ground under this point, within `depth`.
bool HasGround(Vector3 point, float depth) {
  const auto hit = Physics::Raycast(point + Vector3{0, 0.5f, 0}, Vector3::Down(), depth + 0.5f, Triggers::Ignore);
  return hit.has_value();
}

/// Pinches with the finger that a card on screen teaches, for as long as it is shown.
bool FollowCard(Body& body) {
  for (const auto& card : Scene::FindAll<missions::FeedbackMotionInstruction>()) {
    if (!card->IsShown()) continue;
    body.Set(card->motionInput.ends_with("Middle") ? Movement::PinchMiddle : Movement::PinchIndex);
    return true;
  }
  return false;
}

}  // namespace

void SideJumpPatient::Act(Body& body) {
  const auto status = level::LevelStatusController::Instance();
  hero_ = status->playerCharacterController;
  const bool isWeak = body.ability.range < 1;
  body.Rest();
  if (FollowCard(body) || !status->IsInGameplay() || !hero_) return;

  if (pinching_ != Pinch::None) {
    pinchTime_ += Time::Delta();
    if (pinchTime_ < kPinchSeconds)
      return body.Set(pinching_ == Pinch::Index ? Movement::PinchIndex : Movement::PinchMiddle);
    pinching_ = Pinch::None;
    releasedTime_ = 0;
  }
  releasedTime_ += Time::Delta();
  if (releasedTime_ < kReleaseSeconds) return;
  // Restless for a while: more pinches than any jump needs.
  if (isWeak && fidgetTime_ < 6 && Time::Game() > 30) {
    fidgetTime_ += Time::Delta();
    pinching_ = Pinch::Index;
    pinchTime_ = 0;
    return body.Set(Movement::PinchIndex);
  }
  pinching_ = Decide(isWeak);
  pinchTime_ = 0;
  if (pinching_ != Pinch::None) body.Set(pinching_ == Pinch::Index ? Movement::PinchIndex : Movement::PinchMiddle);
}

SideJumpPatient::Pinch SideJumpPatient::Decide(bool isWeak) {
  const auto& controller = hero_->sideScrollBehaviour.sideScrollController;
  const Vector3 at = hero_->Object().Position();
  const bool grounded = controller.GetLastResult().isGrounded;
  // Between the pinch and the jump the hero runs on: a healthy hand allows for it, a weak one reacts late.
  const float lead = isWeak ? 0.3f : kLeadMetres;
  const auto crystalAhead = [&](float nearest, float farthest, float low, float high) {
    for (const auto& crystal : Scene::FindAll<world::CollectableItem>()) {
      const Vector3 offset = crystal->Object().Position() - at;
      if (!crystal->collected && offset.x > nearest && offset.x < farthest && offset.y > low && offset.y < high)
        return true;
    }
    return false;
  };
  // A ledge whose top is more than `above` over the feet lies within this stretch ahead.
  const auto ledgeAhead = [&](float nearest, float farthest, float above) {
    for (float x = nearest; x < farthest; x += 0.5f) {
      const auto hit = Physics::Raycast(at + Vector3{x, 4, 0}, Vector3::Down(), 4.5f, Triggers::Ignore);
      if (hit && hit->point.y > at.y + above) return true;
    }
    return false;
  };

  if (grounded) {
    if (!HasGround(at + Vector3{lead + 1, 0, 0}, 1)) return Pinch::Index;
    for (const auto& bomb : Scene::FindAll<world::DamageDealingObstacle>()) {
      const Vector3 offset = bomb->Object().Position() - at;
      if (offset.x > lead + 0.6f && offset.x < lead + 2.4f && std::abs(offset.y) < 1.5f) return Pinch::Index;
    }
    // The top of a jump comes some 4 m on.
    if (crystalAhead(lead + 2.4f, lead + 4, 1.8f, 3.2f)) return Pinch::Index;
    // Up onto the ledges, for a crystal that lies on them.
    if (!isWeak && crystalAhead(lead + 4, lead + 14, 3.2f, 5) && ledgeAhead(lead + 2, lead + 3.5f, 1))
      return Pinch::Index;
    return Pinch::None;
  }
  // In the air: again while there is no ground ahead to land on, once the first jump is falling.
  const bool falling = controller.velocity.y < 0;
  const bool landingAhead = HasGround(at + Vector3{1.5f, 0, 0}, 6) || HasGround(at + Vector3{3, 0, 0}, 6);
  if (falling && !landingAhead && controller.CanJump()) return Pinch::Index;
  // Again onto a ledge ahead that the first jump does not reach.
  if (falling && !isWeak && controller.CanJump() && ledgeAhead(0.5f, 3.5f, 1) && crystalAhead(0, 12, 1, 5)) {
    return Pinch::Index;
  }
  // High over solid ground and no crystal near: dive down to it.
  const bool highUp = !HasGround(at, 3) && HasGround(at, 12);
  if (falling && highUp && landingAhead && !isWeak && !crystalAhead(-1, 6, -3, 3)) return Pinch::Middle;
  return Pinch::None;
}

}  // namespace orvessa::main
