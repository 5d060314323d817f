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
  const auto& side = hero_->sideScrollBehaviour;
  const auto& controller = side.sideScrollController;
  const Vector3 at = hero_->Object().Position();
  const bool grounded = controller.GetLastResult().isGrounded;
  const float lookAhead = isWeak ? 1.2f : 2.2f;

  if (grounded) {
    if (!HasGround(at + Vector3{lookAhead, 0, 0}, 1)) return Pinch::Index;
    for (const auto& bomb : Scene::FindAll<world::DamageDealingObstacle>()) {
      const float ahead = bomb->Object().Position().x - at.x;
      if (ahead > 1 && ahead < 3 && std::abs(bomb->Object().Position().y - at.y) < 1.5f) return Pinch::Index;
    }
    for (const auto& crystal : Scene::FindAll<world::CollectableItem>()) {
      const Vector3 offset = crystal->Object().Position() - at;
      // The top of a jump comes some 4 m on.
      if (!crystal->collected && offset.x > lookAhead + 0.3f && offset.x < lookAhead + 2 && offset.y > 1.8f &&
          offset.y < 4) {
        return Pinch::Index;
      }
    }
    return Pinch::None;
  }
  // In the air: again while there is no ground ahead to land on, once the first jump is falling.
  const bool falling = controller.velocity.y < 0;
  const bool landingAhead = HasGround(at + Vector3{1.5f, 0, 0}, 6) || HasGround(at + Vector3{3, 0, 0}, 6);
  if (falling && !landingAhead && controller.CanJump()) return Pinch::Index;
  // High over solid ground and no crystal near: dive down to it.
  const bool highUp = !HasGround(at, 3) && HasGround(at, 12);
  if (falling && highUp && landingAhead && !isWeak) return Pinch::Middle;
  return Pinch::None;
}

}  // namespace orvessa::main
